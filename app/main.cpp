#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/edition_main.h"
#include "app/option_environment.h"
#include "console/escaped_text.h"
#include "terminal/standard_descriptors.h"
#include "terminal/terminal_device.h"
#include "terminal/utf8_locale.h"

int main(int argc, char** argv) {
  whirligo::OpenClosedStandardDescriptors();
  whirligo::SetLocaleFromEnvironment();
  whirligo::EditionStart start;
  start.edition = whirligo::Edition::kTerminal;
  start.kept = std::getenv(whirligo::kOptionsVariable);
  start.noColor = std::getenv("NO_COLOR");
  start.arguments = whirligo::ArgumentWords(argc, argv);
  // The refusal shows the word escaped for a terminal that takes UTF-8.
  start.errorLine = [](const std::string& line) {
    const std::string shown = whirligo::Utf8Locale() ? line : whirligo::EscapedForAscii(line);
    std::fprintf(stderr, "%s\n", shown.c_str());
  };
  start.hasScreen = [] { return isatty(STDOUT_FILENO) != 0; };
  start.noScreen = "whirligo: standard output is not a terminal; the display needs one";
  return whirligo::RunEdition(start, [](const whirligo::StartOptions& options) {
    return std::make_unique<whirligo::TerminalDevice>(whirligo::TerminalSettings{
        .speed = options.speed, .palette = options.palette, .fit = options.fit, .screensaver = options.screensaver});
  });
}
