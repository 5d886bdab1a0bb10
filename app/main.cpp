#include <unistd.h>

#include <clocale>
#include <cstdio>

#include "app/command_line.h"
#include "app/option_words.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "terminal/terminal_device.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const whirligo::CommandLine line = whirligo::ReadCommandLine(argc, argv);
  // A refused line ends the program first: before the terminal is looked at
  // and before any screen opens.
  if (!line.refusal.empty()) {
    std::fprintf(stderr, "%s\n", line.refusal.c_str());
    return 2;
  }
  const whirligo::StartOptions& options = line.options;
  if (!options.help && !options.version && !isatty(STDOUT_FILENO)) {
    std::fputs("whirligo: standard output is not a terminal; the display needs one\n", stderr);
    return 1;
  }
  whirligo::TerminalDevice device({.speed = options.speed,
                                   .palette = options.palette,
                                   .fit = options.fit,
                                   .screensaver = options.screensaver});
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
