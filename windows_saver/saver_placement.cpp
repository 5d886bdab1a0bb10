#include "windows_saver/saver_placement.h"

#include <algorithm>
#include <cmath>

namespace whirligo {

WindowPlan PlanSaver(SaverWindow primary, bool fit) {
  const WindowPlan plan = PlanWindow(primary.width, primary.height, 25, fit, 0);
  // Legible on a dense screen: a font pixel at least a pixel at 96 DPI.
  const int legible = std::max(1, (primary.dpi + 95) / 96);
  if (plan.fitted && plan.scale < legible) return PlanWindow(primary.width, primary.height, 25, fit, legible);
  return plan;
}

SaverPlacement PlaceSaverPicture(SaverWindow window, const WindowPlan& plan, ScreenSize grid, OrbitOffset orbit) {
  const int width = std::max(window.width, 1);
  const int height = std::max(window.height, 1);
  WindowPicture shown = PictureWindow(width, height, plan, grid, orbit);
  PixelPicture& picture = shown.picture;
  if (picture.width * picture.scale <= width && picture.height * picture.scale <= height) {
    return {picture, {shown.x, shown.y, picture.width * picture.scale, picture.height * picture.scale}, false};
  }
  // Too small a window: the picture at one device pixel a font pixel,
  // shrunk into the middle.
  PixelPicture whole = PictureWindow(width, height, plan, grid, {}).picture;
  whole.scale = 1;
  const double shrink = std::min(static_cast<double>(width) / whole.width, static_cast<double>(height) / whole.height);
  const int shownWidth = std::max(1, static_cast<int>(std::lround(whole.width * shrink)));
  const int shownHeight = std::max(1, static_cast<int>(std::lround(whole.height * shrink)));
  return {whole, {(width - shownWidth) / 2, (height - shownHeight) / 2, shownWidth, shownHeight}, true};
}

}  // namespace whirligo
