// The size of the running display's screen in a terminal of a given size.
#pragma once

#include <algorithm>

#include "console/screen_grid.h"

namespace whirligo {

// The largest fitted grid of an edition that draws the screen as pixels
// (the page, whose canvas bounds it, and the window edition).
inline constexpr int kMaxPixelScreenColumns = 255;
inline constexpr int kMaxPixelScreenRows = 255;

// The size kept within 40 to 255 columns and 10 to 255 rows.
constexpr ScreenSize WithinPixelScreenBounds(ScreenSize size) {
  return {std::clamp(size.columns, kMinScreenColumns, kMaxPixelScreenColumns),
          std::clamp(size.rows, kMinScreenRows, kMaxPixelScreenRows)};
}

// The size kept within 40 to 1000 columns and 10 to 400 rows.
constexpr ScreenSize WithinScreenBounds(ScreenSize size) {
  return {std::clamp(size.columns, kMinScreenColumns, kMaxScreenColumns),
          std::clamp(size.rows, kMinScreenRows, kMaxScreenRows)};
}

// Without fit: 80 columns and the mode's rows (25, 43 or 50), or the
// terminal's rows when it has fewer, but never fewer than 10 rows. With fit:
// the terminal's own size, kept within 40 to 1000 columns and 10 to 400 rows.
// A terminal too small for the result shows the screen's top-left part.
constexpr ScreenSize FitScreen(int terminalColumns, int terminalRows, int modeRows, bool fit) {
  if (fit) return WithinScreenBounds({terminalColumns, terminalRows});
  return WithinScreenBounds({kColumns, std::min(modeRows, terminalRows)});
}

}  // namespace whirligo
