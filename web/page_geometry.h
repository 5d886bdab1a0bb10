// Where the page's screen goes in the browser window and how large: the
// screen's size in cells (fitted to the window, or the mode's own), the
// pixels of its picture and the whole number of device pixels each of them
// takes. A window of at least 720 x 400 CSS pixels shows the mode's screen
// unless fit is asked for; a smaller one gets a fitted screen with cells of
// at least 9 x 16 CSS pixels. The canvas never holds more pixels than a
// 3840 x 2160 screen: beyond that a fitted grid shrinks, and a picture is
// drawn at a smaller whole scale and enlarged by a whole factor on the page.
// A screensaver's or a kiosk's picture keeps room around the grid for the
// burn-in orbit (pixels/burn_in_orbit.h), in which the grid moves.
#pragma once

#include "console/screen_grid.h"
#include "pixels/pixel_picture.h"
#include "pixels/burn_in_orbit.h"

namespace whirligo {

// The most pixels the canvas holds: a 3840 x 2160 screen's.
inline constexpr long kMostCanvasPixels = 3840L * 2160L;
// A canvas of more pixels than a 1920 x 1080 screen's shows fewer frames a
// second (FramesShownPerSecond).
inline constexpr long kFullRateCanvasPixels = 1920L * 1080L;
inline constexpr int kLargeCanvasFramesPerSecond = 15;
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
  int scale = 1;  // device pixels a font pixel on the page, for the fitted screen
  ScreenSize grid{kColumns, 25};

  friend bool operator==(const PagePlan&, const PagePlan&) = default;
};

// The screen's picture: the grid's cells and, around a fitted grid, the
// slivers of the window too small for a cell, in font pixels; drawn on the
// canvas at `scale` canvas pixels a font pixel, each canvas pixel shown as
// `enlarge` x `enlarge` device pixels, `cssWidth` x `cssHeight` CSS pixels
// in all, smoothly where the window is smaller than the picture.
struct PagePicture : PixelPicture {
  double cssWidth = kColumns * kCellWidth;
  double cssHeight = 25 * kCellHeight;
  bool smooth = false;
  int enlarge = 1;

  // The canvas's pixels.
  long CanvasPixels() const { return static_cast<long>(width) * scale * height * scale; }

  friend bool operator==(const PagePicture&, const PagePicture&) = default;
};

// `scale` 0: chosen for the window. With fit (or in a small window) the
// smallest whole scale that keeps the grid within 255 x 255
// (kMaxPixelScreenColumns x kMaxPixelScreenRows), its cells at
// least 9 x 16 CSS pixels and its picture, one canvas pixel a font pixel,
// within the canvas's bound; and then the grid that fills the window. A
// scale asked for is kept, and where the window at that scale would pass
// the bound the grid is the largest of the window's shape within it.
// `room`: font pixels kept on each axis for the orbit (0, or kOrbitSpan),
// left out of the fitted grid and added to the smallest exact window.
PagePlan PlanPage(PageWindow window, bool fit, int scale, int room = 0);

// The picture of a grid (the planned fitted grid, or one of the mode's own
// size, the exit lines' 80 x 25 or the help) in the window. A picture larger
// than the window at one device pixel a pixel is shrunk smoothly to fit;
// otherwise it is shown at the given scale, or at the largest whole scale
// the window holds when that is smaller or none was given: drawn at the
// largest whole part of that scale the canvas's bound holds, and enlarged by
// the rest. With `room`, the picture is that much larger on each axis and
// the grid stands at `orbit` in the room it leaves.
PagePicture PicturePage(PageWindow window, const PagePlan& plan, ScreenSize grid, int scale, int room = 0,
                        OrbitOffset orbit = {});

// The frames a second the page shows of a picture: all of the pace's
// (kFramesPerSecond) unless its canvas holds more pixels than a 1920 x 1080
// screen, then kLargeCanvasFramesPerSecond. The pace's passes are the same
// either way.
int FramesShownPerSecond(const PagePicture& picture);

}  // namespace whirligo
