#include "web/page_geometry.h"

#include <algorithm>
#include <cmath>

#include "console/screen_fit.h"

namespace whirligo {

namespace {

int DevicePixels(double css, double ratio) { return std::max(1, static_cast<int>(std::floor(css * ratio + 1e-6))); }

ScreenSize CellsAt(int deviceWidth, int deviceHeight, int scale) {
  return {deviceWidth / scale / kCellWidth, deviceHeight / scale / kCellHeight};
}

}  // namespace

PagePlan PlanPage(PageWindow window, bool fit, int scale) {
  const bool fitted = fit || window.width < kExactWindowWidth || window.height < kExactWindowHeight;
  if (!fitted) return {};
  const int width = DevicePixels(window.width, window.ratio);
  const int height = DevicePixels(window.height, window.ratio);
  int chosen = scale;
  if (chosen <= 0) {
    // Legible: a font pixel at least one CSS pixel.
    chosen = std::max(1, static_cast<int>(std::ceil(window.ratio - 1e-9)));
    const int legible = chosen;
    while (CellsAt(width, height, chosen).columns > kMaxScreenColumns ||
           CellsAt(width, height, chosen).rows > kMaxScreenRows) {
      ++chosen;
    }
    // A window so wide (or tall) that the other side falls below the
    // smallest screen at that scale: the scale below, the grid at its bound.
    const ScreenSize cells = CellsAt(width, height, chosen);
    if (chosen > legible && (cells.columns < kMinScreenColumns || cells.rows < kMinScreenRows)) --chosen;
  }
  return {true, chosen, WithinScreenBounds(CellsAt(width, height, chosen))};
}

PagePicture PicturePage(PageWindow window, const PagePlan& plan, ScreenSize grid, int scale) {
  const int deviceWidth = DevicePixels(window.width, window.ratio);
  const int deviceHeight = DevicePixels(window.height, window.ratio);
  PagePicture picture;
  int wanted = scale;
  if (plan.fitted && grid == plan.grid) {
    // The window's whole width and height at the plan's scale, the grid in
    // the middle.
    picture.cellHeight = kCellHeight;
    wanted = plan.scale;
    picture.width = std::max(deviceWidth / wanted, grid.columns * kCellWidth);
    picture.height = std::max(deviceHeight / wanted, grid.rows * kCellHeight);
    picture.gridX = (picture.width - grid.columns * kCellWidth) / 2;
    picture.gridY = (picture.height - grid.rows * kCellHeight) / 2;
  } else {
    const bool shortRows = grid.columns == kColumns && (grid.rows == 43 || grid.rows == 50);
    picture.cellHeight = shortRows ? kShortCellHeight : kCellHeight;
    picture.width = grid.columns * kCellWidth;
    picture.height = grid.rows == 43 && shortRows ? 350 : grid.rows * picture.cellHeight;
  }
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
  picture.scale = wanted > 0 ? std::min(wanted, holds) : holds;
  picture.cssWidth = picture.width * picture.scale / window.ratio;
  picture.cssHeight = picture.height * picture.scale / window.ratio;
  return picture;
}

}  // namespace whirligo
