// Where the page's screen goes in the browser window and how large: the
// screen's size in cells (fitted to the window, or the mode's own), the
// pixels of its picture and the whole number of device pixels each of them
// takes. A window of at least 720 x 400 CSS pixels shows the mode's screen
// unless fit is asked for; a smaller one gets a fitted screen with cells of
// at least 9 x 16 CSS pixels.
#pragma once

#include "console/screen_grid.h"
#include "pixels/pixel_picture.h"

namespace whirligo {

// Below this window (CSS pixels) the screen is fitted whatever the options.
inline constexpr int kExactWindowWidth = 720;
inline constexpr int kExactWindowHeight = 400;

// The browser window: CSS pixels and device pixels per CSS pixel.
struct PageWindow {
  double width = kExactWindowWidth;
  double height = kExactWindowHeight;
  double ratio = 1.0;
};

// What the device needs: whether the screen is fitted, and then its cells
// and the scale chosen for them.
struct PagePlan {
  bool fitted = false;
  int scale = 1;  // device pixels a font pixel, for the fitted screen
  ScreenSize grid{kColumns, 25};

  friend bool operator==(const PagePlan&, const PagePlan&) = default;
};

// The screen's picture: the grid's cells and, around a fitted grid, the
// slivers of the window too small for a cell, in font pixels; drawn at
// `scale` device pixels a font pixel, and shown `cssWidth` x `cssHeight`
// CSS pixels, smoothly where the window is smaller than the picture.
struct PagePicture : PixelPicture {
  double cssWidth = kColumns * kCellWidth;
  double cssHeight = 25 * kCellHeight;
  bool smooth = false;

  friend bool operator==(const PagePicture&, const PagePicture&) = default;
};

// `scale` 0: chosen for the window. With fit (or in a small window) the
// smallest whole scale that keeps the grid within 255 x 255 and its cells
// at least 9 x 16 CSS pixels, and then the grid that fills the window.
PagePlan PlanPage(PageWindow window, bool fit, int scale);

// The picture of a grid (the planned fitted grid, or one of the mode's own
// size, the exit lines' 80 x 25 or the help) in the window. A picture larger
// than the window at one device pixel a pixel is shrunk smoothly to fit;
// otherwise it is drawn at the given scale, or at the largest whole scale
// the window holds when that is smaller or none was given.
PagePicture PicturePage(PageWindow window, const PagePlan& plan, ScreenSize grid, int scale);

}  // namespace whirligo
