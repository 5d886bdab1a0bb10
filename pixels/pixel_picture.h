// The picture a VgaScreen draws: the cells' size in font pixels, the
// picture's size and the grid's place in it, and the whole number of device
// pixels a font pixel takes. Every host that shows the PC's text screen as
// pixels (the page, the X11 window, the Windows screensaver) plans one.
#pragma once

#include "console/screen_grid.h"

namespace whirligo {

inline constexpr int kCellWidth = 9;
inline constexpr int kCellHeight = 16;
// The 43- and 50-row screens' cells, as the VGA showed them: 720 x 350
// pixels for 43 rows (the last 6 lines below the rows) and 720 x 400 for 50.
inline constexpr int kShortCellHeight = 8;

inline constexpr int kFontBytes = 256 * kCellHeight;
inline constexpr int kShortFontBytes = 256 * kShortCellHeight;

// In font pixels, but for `scale`. The picture may be larger than the grid:
// the rest is the background of the grid's first cell.
struct PixelPicture {
  int cellHeight = kCellHeight;
  int width = kColumns * kCellWidth;
  int height = 25 * kCellHeight;
  int gridX = 0;
  int gridY = 0;
  int scale = 1;

  friend bool operator==(const PixelPicture&, const PixelPicture&) = default;
};

}  // namespace whirligo
