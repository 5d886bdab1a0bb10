#include "app/edition_main.h"

#include "app/option_environment.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"

namespace whirligo {

int RunEdition(const EditionStart& start, const MakeDevice& makeDevice) {
  const CommandLine line = ReadOptions(start.kept, start.noColor, start.arguments, start.edition);
  // A refused line ends the program first: before the screen is looked at
  // and before any opens. The word in it is escaped already.
  if (!line.refusal.empty()) {
    start.errorLine(line.refusal);
    return 2;
  }
  StartOptions options = line.options;
  if (!options.help && !options.version && !start.hasScreen()) {
    start.errorLine(std::string(start.noScreen));
    return 1;
  }
  const std::unique_ptr<ConsoleDevice> device = makeDevice(options);
  TextConsole console(*device);
  ProgramState state;
  try {
    RunWhirligo(options, state, console);
  } catch (const DeviceEnded& ended) {
    // A signal, or a terminal or console gone: the screen is given back
    // already.
    return ended.status;
  }
  return device->Finish(console.Grid(), console.CursorRow(), console.CursorColumn());
}

}  // namespace whirligo
