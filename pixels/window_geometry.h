// Where the screen goes in a window of a given size in device pixels (the
// X11 window's, the Windows screensaver's) and how large: the grid's size
// (fitted to the window, or the mode's own), the whole number of device
// pixels a font pixel takes, and the picture's place in the window, with
// the room kept for the burn-in orbit (pixels/burn_in_orbit.h), which moves
// the grid a font pixel a step around the edge of a square of kOrbitSpan
// font pixels.
#pragma once

#include "console/screen_grid.h"
#include "pixels/burn_in_orbit.h"
#include "pixels/pixel_picture.h"

namespace whirligo {

// What the device needs: whether the screen is fitted, and then its cells
// and the scale chosen for them.
struct WindowPlan {
  bool fitted = false;
  int scale = 1;
  ScreenSize grid{kColumns, 25};

  friend bool operator==(const WindowPlan&, const WindowPlan&) = default;
};

// `scale` 0: chosen for the window. With fit, or in a window too small for
// the mode's screen at one device pixel a font pixel: the smallest whole
// scale that keeps the grid within 255 x 255 (the one asked for, if given),
// and then the grid that fills the window, less the orbit's room. Else the
// mode's screen at the largest whole scale the window holds (at most the
// one asked for).
WindowPlan PlanWindow(int width, int height, int modeRows, bool fit, int scale);

// The picture of a grid in a window of width x height device pixels, and
// the place of its top-left corner in the window (negative where the
// window is smaller than the picture, which is then cut at its edges). The
// planned fitted grid takes the whole window; any other grid (the mode's
// screen, the exit lines' 80 x 25, the help) is centred with the orbit's
// room around it, in 9x8 cells for 80 x 43 and 80 x 50.
struct WindowPicture {
  PixelPicture picture;
  int x = 0;
  int y = 0;

  friend bool operator==(const WindowPicture&, const WindowPicture&) = default;
};
WindowPicture PictureWindow(int width, int height, const WindowPlan& plan, ScreenSize grid, OrbitOffset orbit);

}  // namespace whirligo
