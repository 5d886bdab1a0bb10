// The part of the program-wide state that the screen layout reads and
// writes. The program's state is one struct built up from this part and
// the panels' part (panels/panel_state.h), so that each folder sees only the
// state of its own level and the levels below it.
#pragma once

#include <string>

#include "layout/panel_table.h"

namespace whirligo {

struct LayoutState {
  int screenLines = 25;
  int screenColumns = 80;
  bool needLayout = true;
  std::string backColours;  // candidate backgrounds, decimal digits
  std::string foreColours;  // candidate panel colours, hexadecimal digits
  int backColour = 0;       // background of the current layout
  PanelTable panels;
};

}  // namespace whirligo
