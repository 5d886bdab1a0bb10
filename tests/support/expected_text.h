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

// The fifteen lines of the help screen followed by the exit lines.
inline std::vector<std::string> HelpAndExitLines() {
  std::vector<std::string> lines = {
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
  lines.insert(lines.end(), kExitLines.begin(), kExitLines.end());
  return lines;
}

}  // namespace whirligo::expected
