// How many panel steps a tick makes. The 80-column screens step one panel
// a tick. A larger screen holds more panels, and one step a tick would move
// each of them more seldom the more there are; so it steps as many panels a
// tick as its interior holds the 80 x 25 screen's, and each panel moves
// about as often as one of the 80 x 25 screen's.
#pragma once

#include "console/screen_grid.h"

namespace whirligo {

// The cells inside the outer frame of a screen.
constexpr long FramedCells(ScreenSize size) {
  return static_cast<long>(size.columns - 2) * static_cast<long>(size.rows - 2);
}
inline constexpr long kDefaultFramedCells = FramedCells({kColumns, 25});

// The steps of the next tick on a screen of `size`: 1 on 80 columns and on
// any screen that holds no more cells than 80 x 25; else the framed cells in
// units of 80 x 25's, the part of a unit left over carried in `credit` to
// the next tick (so that 1.5 units make 1 and 2 steps in turn).
constexpr int TickSteps(ScreenSize size, long& credit) {
  const long cells = FramedCells(size);
  if (size.columns == kColumns || cells <= kDefaultFramedCells) return 1;
  credit += cells;
  const long steps = credit / kDefaultFramedCells;
  credit -= steps * kDefaultFramedCells;
  return static_cast<int>(steps);
}

}  // namespace whirligo
