// What a person must read after the help screen and after Esc, line by
// line, as the tests expect it.
#pragma once

#include <string>
#include <vector>

namespace whirligo::expected {

// The V key's line on the bottom row, columns 5 to 65.
inline const std::string kVersionLine = "Whirligo by Kalva Dornwick. Vers:1.00a Last Updated:02-Sep-92";

inline const std::vector<std::string> kExitLines = {
    "Whirligo by Kalva Dornwick",
    "Version: 1.00a",
    "Last Updated:02-Sep-92",
};

// The fifteen lines of the help screen.
inline std::vector<std::string> HelpLines() {
  return {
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
}

// The fifteen lines of the help screen followed by the exit lines.
inline std::vector<std::string> HelpAndExitLines() {
  std::vector<std::string> lines = HelpLines();
  lines.insert(lines.end(), kExitLines.begin(), kExitLines.end());
  return lines;
}

// What -h and --help show in a terminal: the help screen, the option words
// a terminal takes, the exit lines.
inline std::vector<std::string> OptionHelpAndExitLines() {
  std::vector<std::string> lines = HelpLines();
  lines.insert(lines.end(), {
                                "Option words (the value after = or as the next word):",
                                "  --speed=F       Pace F times the normal one, F from 0.1 to 10",
                                "  --screensaver   Any key or the mouse exits, not only Esc",
                                "  --exit-after=S  Exit after S seconds (a decimal number above 0)",
                                "  --seed=N        Seed the random source with N, from 0 to 4294967295",
                                "  --fit           Screen the size of the terminal, 40x10 to 1000x400",
                                "  --mix           Every refill draws its kind: Progress panels do not stay",
                                "  --palette=P     Colours: pc (the default), terminal, mono, green or amber",
                                "  --quiet-exit    Ends on a clean screen, without the exit lines",
                                "  --title=TEXT    TEXT over the frame's top line, left of the clock",
                                "  --clock=T       The clock starts at the time T, HH:MM:SS, and counts on",
                                "  --date=D        The clock's date starts at D, MM-DD-YYYY",
                                "  --words=FILE    Nouns, adjectives and verbs from FILE (see the man page)",
                                "  --kinds=LIST    Kinds: bars,percent,hexdump,shade,snake,bouncer,progress",
                                "  --help, -h      Shows this screen with the option words",
                                "  --version       Shows the version lines only",
                                "Option words go with 43, 50 and ?; a 43 or 50 in a value selects nothing.",
                                "",
                            });
  lines.insert(lines.end(), kExitLines.begin(), kExitLines.end());
  return lines;
}

}  // namespace whirligo::expected
