// The program-wide state: set at start-up, shared by every operation.
#pragma once

#include <string>

#include "layout/panel_table.h"
#include "panels/word_lists.h"

namespace whirligo {

inline constexpr int kSnakeLength = 30;
inline constexpr char kVersionText[] = "1.00a";
inline constexpr char kUpdateDateText[] = "02-Sep-92";

struct ProgramState {
  int screenLines = 25;
  bool running = false;
  bool autoChange = true;
  bool needLayout = true;
  std::string backColours;  // candidate backgrounds, decimal digits
  std::string foreColours;  // candidate panel colours, hexadecimal digits
  std::string shadeChars;   // the characters of Shade panels
  int backColour = 0;       // background of the current layout
  WordLists words;
  PanelTable panels;
};

}  // namespace whirligo
