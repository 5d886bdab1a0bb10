#include "pixels/window_geometry.h"

#include <algorithm>

#include "console/screen_fit.h"

namespace whirligo {

namespace {

ScreenSize CellsAt(int width, int height, int scale) {
  return {(width / scale - kOrbitSpan) / kCellWidth, (height / scale - kOrbitSpan) / kCellHeight};
}

bool ShortRows(ScreenSize grid) { return grid.columns == kColumns && (grid.rows == 43 || grid.rows == 50); }

// The picture of a grid of the mode's kind, in font pixels, with the
// orbit's room.
PixelPicture ModePicture(ScreenSize grid) {
  PixelPicture picture;
  picture.cellHeight = ShortRows(grid) ? kShortCellHeight : kCellHeight;
  picture.width = grid.columns * kCellWidth + kOrbitSpan;
  picture.height = (grid.rows == 43 && ShortRows(grid) ? 350 : grid.rows * picture.cellHeight) + kOrbitSpan;
  return picture;
}

}  // namespace

WindowPlan PlanWindow(int width, int height, int modeRows, bool fit, int scale) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const PixelPicture mode = ModePicture({kColumns, modeRows});
  const int holds = std::min(width / mode.width, height / mode.height);
  if (!fit && holds >= 1) return {false, scale > 0 ? std::min(scale, holds) : holds, {kColumns, modeRows}};
  int chosen = scale > 0 ? scale : 1;
  if (scale <= 0) {
    while (CellsAt(width, height, chosen).columns > kMaxPixelScreenColumns ||
           CellsAt(width, height, chosen).rows > kMaxPixelScreenRows) {
      ++chosen;
    }
    // So wide (or tall) a window that the other side falls below the
    // smallest screen: the scale below, the grid at its bound.
    const ScreenSize cells = CellsAt(width, height, chosen);
    if (chosen > 1 && (cells.columns < kMinScreenColumns || cells.rows < kMinScreenRows)) --chosen;
  }
  return {true, chosen, WithinPixelScreenBounds(CellsAt(width, height, chosen))};
}

WindowPicture PictureWindow(int width, int height, const WindowPlan& plan, ScreenSize grid, OrbitOffset orbit) {
  WindowPicture shown;
  PixelPicture& picture = shown.picture;
  const bool fitted = plan.fitted && grid == plan.grid;
  if (fitted) {
    picture.cellHeight = kCellHeight;
    picture.scale = plan.scale;
    picture.width = std::max(width / plan.scale, grid.columns * kCellWidth + kOrbitSpan);
    picture.height = std::max(height / plan.scale, grid.rows * kCellHeight + kOrbitSpan);
  } else {
    picture = ModePicture(grid);
    const int holds = std::max(1, std::min(width / picture.width, height / picture.height));
    picture.scale = plan.fitted ? holds : std::min(plan.scale, holds);
  }
  // The grid in the middle of the room the orbit leaves, at the orbit's
  // offset; the 43-row screen's last 6 lines stay below its rows, as the
  // VGA showed them.
  picture.gridX = (picture.width - grid.columns * kCellWidth - kOrbitSpan) / 2 + orbit.x;
  picture.gridY = (fitted ? (picture.height - grid.rows * kCellHeight - kOrbitSpan) / 2 : 0) + orbit.y;
  shown.x = (width - picture.width * picture.scale) / 2;
  shown.y = (height - picture.height * picture.scale) / 2;
  return shown;
}

}  // namespace whirligo
