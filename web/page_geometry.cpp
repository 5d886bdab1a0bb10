#include "web/page_geometry.h"

#include <algorithm>
#include <cmath>

#include "console/pace.h"
#include "console/screen_fit.h"

namespace whirligo {

namespace {

int DevicePixels(double css, double ratio) { return std::max(1, static_cast<int>(std::floor(css * ratio + 1e-6))); }

ScreenSize CellsAt(int deviceWidth, int deviceHeight, int scale, int room) {
  return {(deviceWidth / scale - room) / kCellWidth, (deviceHeight / scale - room) / kCellHeight};
}

long Pixels(long width, long height) { return width * height; }

// A grid's picture with the orbit's room, in font pixels.
long GridPixels(ScreenSize cells, int room) {
  return Pixels(static_cast<long>(cells.columns) * kCellWidth + room,
                static_cast<long>(cells.rows) * kCellHeight + room);
}

// The largest grid of the same shape whose picture the canvas's bound holds.
ScreenSize WithinCanvasBound(ScreenSize cells, int room) {
  const long pixels = GridPixels(cells, room);
  if (pixels <= kMostCanvasPixels) return cells;
  const double shrink = std::sqrt(static_cast<double>(kMostCanvasPixels) / static_cast<double>(pixels));
  ScreenSize shrunk{static_cast<int>(cells.columns * shrink), static_cast<int>(cells.rows * shrink)};
  while (GridPixels(shrunk, room) > kMostCanvasPixels) --shrunk.rows;
  return shrunk;
}

// The largest whole part of `scale` at which the canvas's bound holds a
// picture of width x height font pixels (1 when none larger does).
int CanvasScale(int width, int height, int scale) {
  for (int part = scale; part > 1; --part) {
    if (scale % part == 0 &&
        Pixels(static_cast<long>(width) * part, static_cast<long>(height) * part) <= kMostCanvasPixels) {
      return part;
    }
  }
  return 1;
}

}  // namespace

PagePlan PlanPage(PageWindow window, bool fit, int scale, int room) {
  const bool fitted = fit || window.width < kExactWindowWidth + room || window.height < kExactWindowHeight + room;
  if (!fitted) return {};
  const int width = DevicePixels(window.width, window.ratio);
  const int height = DevicePixels(window.height, window.ratio);
  int chosen = scale;
  if (chosen <= 0) {
    // Legible: a font pixel at least one CSS pixel.
    chosen = std::max(1, static_cast<int>(std::ceil(window.ratio - 1e-9)));
    const int legible = chosen;
    while (CellsAt(width, height, chosen, room).columns > kMaxPixelScreenColumns ||
           CellsAt(width, height, chosen, room).rows > kMaxPixelScreenRows) {
      ++chosen;
    }
    // A window so wide (or tall) that the other side falls below the
    // smallest screen at that scale: the scale below, the grid at its bound.
    const ScreenSize cells = CellsAt(width, height, chosen, room);
    if (chosen > legible && (cells.columns < kMinScreenColumns || cells.rows < kMinScreenRows)) --chosen;
    // A window so large that its picture at that scale would pass the
    // canvas's bound: a larger scale.
    while (Pixels(width / chosen, height / chosen) > kMostCanvasPixels) ++chosen;
  }
  return {true, chosen, WithinPixelScreenBounds(WithinCanvasBound(CellsAt(width, height, chosen, room), room))};
}

PagePicture PicturePage(PageWindow window, const PagePlan& plan, ScreenSize grid, int scale, int room,
                        OrbitOffset orbit) {
  const int deviceWidth = DevicePixels(window.width, window.ratio);
  const int deviceHeight = DevicePixels(window.height, window.ratio);
  PagePicture picture;
  int wanted = scale;
  if (plan.fitted && grid == plan.grid) {
    // The window's whole width and height at the plan's scale, the grid in
    // the middle.
    picture.cellHeight = kCellHeight;
    wanted = plan.scale;
    picture.width = std::max(deviceWidth / wanted, grid.columns * kCellWidth + room);
    picture.height = std::max(deviceHeight / wanted, grid.rows * kCellHeight + room);
    // Past the canvas's bound the grid has shrunk (PlanPage): the picture
    // is the grid alone, with the orbit's room.
    if (Pixels(picture.width, picture.height) > kMostCanvasPixels) {
      picture.width = grid.columns * kCellWidth + room;
      picture.height = grid.rows * kCellHeight + room;
    }
    picture.gridX = (picture.width - grid.columns * kCellWidth - room) / 2;
    picture.gridY = (picture.height - grid.rows * kCellHeight - room) / 2;
  } else {
    const bool shortRows = grid.columns == kColumns && (grid.rows == 43 || grid.rows == 50);
    picture.cellHeight = shortRows ? kShortCellHeight : kCellHeight;
    picture.width = grid.columns * kCellWidth + room;
    picture.height = (grid.rows == 43 && shortRows ? 350 : grid.rows * picture.cellHeight) + room;
  }
  // The grid at the orbit's step, in the room it keeps.
  picture.gridX += orbit.x;
  picture.gridY += orbit.y;
  const int holds = std::min(deviceWidth / picture.width, deviceHeight / picture.height);
  if (holds < 1) {
    const double shrink =
        std::min(static_cast<double>(deviceWidth) / picture.width, static_cast<double>(deviceHeight) / picture.height);
    picture.scale = 1;
    picture.smooth = true;
    picture.cssWidth = picture.width * shrink / window.ratio;
    picture.cssHeight = picture.height * shrink / window.ratio;
    return picture;
  }
  const int shown = wanted > 0 ? std::min(wanted, holds) : holds;
  picture.scale = CanvasScale(picture.width, picture.height, shown);
  picture.enlarge = shown / picture.scale;
  picture.cssWidth = picture.width * shown / window.ratio;
  picture.cssHeight = picture.height * shown / window.ratio;
  return picture;
}

int FramesShownPerSecond(const PagePicture& picture) {
  return picture.CanvasPixels() > kFullRateCanvasPixels ? kLargeCanvasFramesPerSecond : kFramesPerSecond;
}

}  // namespace whirligo
