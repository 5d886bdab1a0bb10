#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/option_environment.h"
#include "app/option_words.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/escaped_text.h"
#include "console/text_console.h"
#include "terminal/standard_descriptors.h"
#include "terminal/terminal_device.h"
#include "terminal/utf8_locale.h"

int main(int argc, char** argv) {
  whirligo::OpenClosedStandardDescriptors();
  whirligo::SetLocaleFromEnvironment();
  // The option words kept in WHIRLIGO_OPTIONS come before the arguments,
  // and NO_COLOR stands for a palette word before both.
  const whirligo::CommandLine line =
      whirligo::ReadOptions(std::getenv(whirligo::kOptionsVariable), std::getenv("NO_COLOR"),
                            whirligo::ArgumentWords(argc, argv), whirligo::Edition::kTerminal);
  // A refused line ends the program first: before the terminal is looked at
  // and before any screen opens.
  if (!line.refusal.empty()) {
    // The refusal shows the word escaped for a terminal that takes UTF-8.
    const std::string shown = whirligo::Utf8Locale() ? line.refusal : whirligo::EscapedForAscii(line.refusal);
    std::fprintf(stderr, "%s\n", shown.c_str());
    return 2;
  }
  const whirligo::StartOptions& options = line.options;
  if (!options.help && !options.version && !isatty(STDOUT_FILENO)) {
    std::fputs("whirligo: standard output is not a terminal; the display needs one\n", stderr);
    return 1;
  }
  whirligo::TerminalDevice device(
      {.speed = options.speed, .palette = options.palette, .fit = options.fit, .screensaver = options.screensaver});
  whirligo::TextConsole console(device);
  whirligo::ProgramState state;
  try {
    whirligo::RunWhirligo(options, state, console);
  } catch (const whirligo::TerminalEnded& ended) {
    // A signal or a lost terminal; the terminal is restored already.
    return ended.status;
  }
  return device.Finish(console.Grid(), console.CursorRow(), console.CursorColumn());
}
