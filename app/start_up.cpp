#include "app/start_up.h"

#include "app/main_loop.h"
#include "console/screen_fit.h"
#include "panels/word_lists.h"

namespace whirligo {

void WriteHelpScreen(TextConsole& console) {
  static constexpr const char* kLines[] = {
      "Whirligo command line options:",
      "   WHIRLIGO [43|50] [?]",
      "Default is 25 line mode. 43 uses 43 line mode (EGA/VGA only), 50 uses",
      "50 line mode (VGA only). Question mark (?) shows this screen.",
      "",
      "Keys while running:",
      "  Esc - Exit",
      "Enter - Replace a random panel",
      "Space - Redraw whole screen",
      "    A - Toggles AutoChange mode on/off (random panel/screen changes)",
      "    V - Shows version",
      "",
      " A colorful display that makes your computer look like it's DOING something",
      "for crying out loud! Good for impressing the boss and other gullible folks.",
      "",
  };
  for (const char* line : kLines) console.WriteLine(line);
}

void WriteExitLines(TextConsole& console) {
  console.WriteLine("Whirligo by Kalva Dornwick");
  console.Write("Version: ");
  console.WriteLine(kVersionText);
  console.Write("Last Updated:");
  console.WriteLine(kUpdateDateText);
}

void StartUp(const StartOptions& options, ProgramState& state, TextConsole& console) {
  // The help screen is the mode's own 80 columns by the mode's rows; the
  // running display takes the size the device gives for the mode.
  state.modeLines = options.screenLines;
  const ScreenSize size = options.help ? ScreenSize{kColumns, state.modeLines}
                                       : WithinScreenBounds(console.ScreenSizeFor(state.modeLines));
  state.screenColumns = size.columns;
  state.screenLines = size.rows;
  console.SetScreenSize(size);
  console.Reseed(console.SecondsSinceMidnight());
  if (options.help) {
    WriteHelpScreen(console);
    state.running = false;
  } else {
    state.running = true;
  }
  state.autoChange = true;
  if (state.running) console.WriteLine("Please wait, initializing...");
  LoadWordLists(state.words);
  state.backColours = "1357";
  state.foreColours = "0ABCEF";
  state.shadeChars = std::string{'\xDB', '\xB0', '\xB1', '\xB2', '\x08'};
  state.needLayout = true;
}

void RunWhirligo(const StartOptions& options, ProgramState& state, TextConsole& console) {
  if (!options.version) {
    StartUp(options, state, console);
    RunMainLoop(state, console);
  }
  WriteExitLines(console);
}

}  // namespace whirligo
