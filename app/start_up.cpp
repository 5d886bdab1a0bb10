#include "app/start_up.h"

#include <algorithm>

#include "app/main_loop.h"
#include "app/option_table.h"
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

namespace {

// The help with its option words and the exit lines below it, and the two
// rows from which a line end scrolls.
constexpr int OptionHelpRows(Edition edition) { return 15 + OptionHelpLineCount(edition) + 3 + 2; }
constexpr bool EveryEditionsHelpFits() {
  for (const Edition edition : kEditions) {
    if (OptionHelpRows(edition) > kMaxScreenRows) return false;
  }
  return true;
}
static_assert(EveryEditionsHelpFits());

}  // namespace

void WriteOptionHelp(TextConsole& console, Edition edition) {
  for (const std::string& line : OptionHelpLines(edition)) console.WriteLine(line);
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
  // running display takes the size the device gives for the mode. The help
  // with the option words is longer than a 25-row screen. The help is never
  // shown in the full screen (its grid is printed as plain lines at the end),
  // so it gets a grid that holds it whole: none of it scrolls away.
  state.modeLines = options.screenLines;
  const bool optionHelp = options.help && options.listOptions;
  const int helpRows = optionHelp ? std::max(state.modeLines, OptionHelpRows(options.edition)) : state.modeLines;
  const ScreenSize size =
      options.help ? ScreenSize{kColumns, helpRows} : WithinScreenBounds(console.ScreenSizeFor(state.modeLines));
  state.screenColumns = size.columns;
  state.screenLines = options.help ? state.modeLines : size.rows;
  console.SetScreenSize(size);
  console.Reseed(options.seed ? static_cast<double>(*options.seed) : console.SecondsSinceMidnight());
  if (options.help) {
    WriteHelpScreen(console);
    if (optionHelp) WriteOptionHelp(console, options.edition);
    state.running = false;
  } else {
    state.running = true;
  }
  state.autoChange = true;
  state.screensaver = options.screensaver;
  state.exitAfter = options.exitAfter;
  state.quietExit = options.quietExit;
  state.mix = options.mix;
  state.title = options.title;
  // The clock is set after the seed is taken, which it leaves as it was.
  if (options.clock || options.date) console.SetClock(options.clock, options.date);
  if (state.running) console.WriteLine("Please wait, initializing...");
  if (options.wordData.empty()) {
    LoadWordLists(state.words);
  } else {
    LoadWordLists(state.words, options.wordData);
  }
  state.backColours = "1357";
  state.foreColours = "0ABCEF";
  state.shadeChars = std::string{'\xDB', '\xB0', '\xB1', '\xB2', '\x08'};
  state.kinds = options.kinds;
  state.needLayout = true;
}

void BeginRun(const StartOptions& options, ProgramState& state, TextConsole& console) {
  if (options.version) return;
  StartUp(options, state, console);
  // "Please wait, initializing..." stands while the device gets ready.
  if (state.running) console.Show();
}

void EndRun(const ProgramState& state, TextConsole& console) {
  if (!state.quietExit) WriteExitLines(console);
}

void RunWhirligo(const StartOptions& options, ProgramState& state, TextConsole& console) {
  BeginRun(options, state, console);
  RunMainLoop(state, console);
  EndRun(state, console);
}

}  // namespace whirligo
