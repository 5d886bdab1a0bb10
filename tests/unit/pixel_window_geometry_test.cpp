#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "pixels/window_geometry.h"

namespace whirligo {
namespace {

TEST(WindowPlanTest, FittedOrTheModesScreenAtAWholeScale) {
  struct Case {
    const char* what;
    int width, height, modeRows;
    bool fit;
    int scale;
    WindowPlan plan;
  };
  const Case cases[] = {
      {"1920x1080 with fit: one to one, less the orbit's room", 1920, 1080, 25, true, 0, {true, 1, {212, 67}}},
      {"4K with fit: scale 2 keeps it within 255 columns", 3840, 2160, 25, true, 0, {true, 2, {212, 67}}},
      {"fit with the scale asked for", 1920, 1080, 25, true, 3, {true, 3, {70, 22}}},
      {"800x500 without fit: the mode's screen at one", 800, 500, 25, false, 0, {false, 1, {80, 25}}},
      {"1920x1080 without fit: the largest whole scale", 1920, 1080, 25, false, 0, {false, 2, {80, 25}}},
      {"a smaller scale asked for", 1920, 1080, 25, false, 1, {false, 1, {80, 25}}},
      {"a larger scale than the window holds", 1920, 1080, 50, false, 5, {false, 2, {80, 50}}},
      {"too small for the mode's screen: fitted", 640, 400, 25, false, 0, {true, 1, {70, 24}}},
      {"a preview's tiny window: the smallest screen", 200, 150, 25, false, 0, {true, 1, {40, 10}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PlanWindow(c.width, c.height, c.modeRows, c.fit, c.scale), c.plan);
  }
}

TEST(WindowPictureTest, TheGridCentredInTheOrbitsRoomAtTheOrbitsOffset) {
  // Fitted: the whole window at the plan's scale, the slivers and the
  // orbit's room around the grid.
  const WindowPlan fitted = PlanWindow(1920, 1080, 25, true, 0);
  WindowPicture shown = PictureWindow(1920, 1080, fitted, fitted.grid, {});
  // 1920 = 212 x 9 + 6 (the orbit's room) + 6; 1080 = 67 x 16 + 6 + 2.
  EXPECT_EQ(shown.picture, (PixelPicture{kCellHeight, 1920, 1080, 3, 1, 1}));
  EXPECT_EQ(shown.x, 0);
  EXPECT_EQ(shown.y, 0);
  shown = PictureWindow(1920, 1080, fitted, fitted.grid, {kOrbitSpan, kOrbitSpan});
  EXPECT_EQ(shown.picture.gridX, 3 + kOrbitSpan);
  EXPECT_EQ(shown.picture.gridY, 1 + kOrbitSpan);
  EXPECT_LE(shown.picture.gridX + 212 * kCellWidth, 1920) << "the grid stays inside at the orbit's far corner";
  EXPECT_LE(shown.picture.gridY + 67 * kCellHeight, 1080);

  // The mode's screen: the grid and the orbit's room, centred in the window.
  const WindowPlan mode = PlanWindow(1920, 1080, 25, false, 0);
  shown = PictureWindow(1920, 1080, mode, {80, 25}, {3, 4});
  EXPECT_EQ(shown.picture, (PixelPicture{kCellHeight, 726, 406, 3, 4, 2}));
  EXPECT_EQ(shown.x, (1920 - 1452) / 2);
  EXPECT_EQ(shown.y, (1080 - 812) / 2);

  // 43 rows in 9x8 cells, the VGA's 350 lines, the last 6 below the rows.
  shown = PictureWindow(800, 500, PlanWindow(800, 500, 43, false, 0), {80, 43}, {});
  EXPECT_EQ(shown.picture, (PixelPicture{kShortCellHeight, 726, 356, 0, 0, 1}));

  // The exit lines' 80 x 25 after a fitted run: centred at the largest
  // whole scale.
  shown = PictureWindow(1920, 1080, fitted, {80, 25}, {});
  EXPECT_EQ(shown.picture.scale, 2);

  // A window smaller than the smallest screen: the picture cut at its edges.
  const WindowPlan tiny = PlanWindow(200, 150, 25, false, 0);
  shown = PictureWindow(200, 150, tiny, tiny.grid, {});
  EXPECT_EQ(shown.picture.width, 366);
  EXPECT_EQ(shown.x, (200 - 366) / 2);
}

TEST(OrbitTest, TheSquaresEdgeOneFontPixelAStep) {
  std::set<std::pair<int, int>> seen;
  OrbitOffset last = OrbitAt(kOrbitSteps - 1);
  for (int step = 0; step < kOrbitSteps; ++step) {
    const OrbitOffset at = OrbitAt(step);
    EXPECT_EQ(std::abs(at.x - last.x) + std::abs(at.y - last.y), 1) << "step " << step << ": one pixel on one axis";
    EXPECT_TRUE(at.x == 0 || at.x == kOrbitSpan || at.y == 0 || at.y == kOrbitSpan) << "on the edge";
    seen.insert({at.x, at.y});
    last = at;
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kOrbitSteps)) << "no place twice in an orbit";
  EXPECT_EQ(OrbitAt(0), OrbitAt(kOrbitSteps));
  EXPECT_EQ(OrbitAt(5), OrbitAt(5 + 7 * kOrbitSteps));
}

}  // namespace
}  // namespace whirligo
