// Where the screensaver's picture goes in each of its windows. The grid is
// planned for the primary monitor with the window geometry every native
// edition shares (pixels/window_geometry.h: fitted to it with fit, else the
// mode's own 80 x 25 at the largest whole scale, the burn-in orbit's room
// kept around it), with cells of at least one device pixel a font pixel at
// 96 dots an inch, more on a denser screen. Every window (each monitor's,
// or the preview in the settings page) shows that grid at its own whole
// scale; a window too small for the picture (the preview's) shows it
// shrunk smoothly into its middle, the orbit at its start.
#pragma once

#include "pixels/burn_in_orbit.h"
#include "pixels/vga_screen.h"
#include "pixels/window_geometry.h"

namespace whirligo {

// A window's client area in device pixels, and its dots per inch.
struct SaverWindow {
  int width = 0;
  int height = 0;
  int dpi = 96;
};

struct SaverPlacement {
  PixelPicture picture;  // what the renderer draws for the window
  PixelRect target;      // where it goes in the window, in device pixels
  bool shrunk = false;   // smaller than the picture, drawn smoothly

  friend bool operator==(const SaverPlacement&, const SaverPlacement&) = default;
};

WindowPlan PlanSaver(SaverWindow primary, bool fit);
SaverPlacement PlaceSaverPicture(SaverWindow window, const WindowPlan& plan, ScreenSize grid, OrbitOffset orbit = {});

}  // namespace whirligo
