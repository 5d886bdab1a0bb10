#include <gtest/gtest.h>

#include <string>

#include "console/screen_fit.h"
#include "console/screen_grid.h"
#include "pixels/burn_in_orbit.h"
#include "web/page_geometry.h"

namespace whirligo {
namespace {

TEST(PageGeometryTest, PlansAndPictures) {
  struct Case {
    const char* what;
    PageWindow window;
    bool fit;
    int scale;
    ScreenSize grid;  // the grid shown; 0 x 0: the plan's
    PagePlan plan;
    PagePicture picture;
  };
  const Case cases[] = {
      {"4K with fit: scale 2 keeps it within 255 columns, and the slivers are screen",
       {3840, 2160, 1},
       true,
       0,
       {0, 0},
       {true, 2, {213, 67}},
       {{16, 1920, 1080, 1, 4, 2}, 3840, 2160, false}},
      {"1920x1080 with fit: one to one, the slivers are screen",
       {1920, 1080, 1},
       true,
       0,
       {0, 0},
       {true, 1, {213, 67}},
       {{16, 1920, 1080, 1, 4, 1}, 1920, 1080, false}},
      {"a phone: fitted with cells of 9x16 CSS pixels",
       {390, 844, 3},
       false,
       0,
       {0, 0},
       {true, 3, {43, 52}},
       {{16, 390, 844, 1, 6, 3}, 390, 844, false}},
      {"a phone turned",
       {844, 390, 3},
       false,
       0,
       {0, 0},
       {true, 3, {93, 24}},
       {{16, 844, 390, 3, 3, 3}, 844, 390, false}},
      {"1.5 device pixels a CSS pixel: scale 2",
       {700, 500, 1.5},
       false,
       0,
       {0, 0},
       {true, 2, {58, 23}},
       {{16, 525, 375, 1, 3, 2}, 700, 500, false}},
      {"below the smallest screen: shrunk smoothly",
       {300, 100, 1},
       false,
       0,
       {0, 0},
       {true, 1, {40, 10}},
       {{16, 360, 160, 0, 0, 1}, 225, 100, true}},
      {"fit at a scale of 3",
       {1920, 1080, 1},
       true,
       3,
       {0, 0},
       {true, 3, {71, 22}},
       {{16, 640, 360, 0, 4, 3}, 1920, 1080, false}},
      {"80x25 at the largest whole scale",
       {1500, 900, 1},
       false,
       0,
       {80, 25},
       {},
       {{16, 720, 400, 0, 0, 2}, 1440, 800, false}},
      {"80x25 at a scale asked for",
       {1500, 900, 1},
       false,
       1,
       {80, 25},
       {},
       {{16, 720, 400, 0, 0, 1}, 720, 400, false}},
      {"a scale larger than the window holds: the largest it holds",
       {1500, 900, 1},
       false,
       3,
       {80, 25},
       {},
       {{16, 720, 400, 0, 0, 2}, 1440, 800, false}},
      {"50 rows of 9x8 cells in 720x400",
       {1440, 900, 1},
       false,
       0,
       {80, 50},
       {},
       {{8, 720, 400, 0, 0, 2}, 1440, 800, false}},
      {"43 rows of 9x8 cells in 720x350",
       {1280, 720, 1},
       false,
       0,
       {80, 43},
       {},
       {{8, 720, 350, 0, 0, 1}, 720, 350, false}},
      {"zoomed out below one device pixel a pixel: smooth",
       {1440, 800, 0.25},
       false,
       0,
       {80, 25},
       {},
       {{16, 720, 400, 0, 0, 1}, 1440, 800, true}},
      {"the exit lines' 80x25 in a fitted window",
       {390, 844, 3},
       false,
       0,
       {80, 25},
       {true, 3, {43, 52}},
       {{16, 720, 400, 0, 0, 1}, 240, 400.0 / 3, false}},
      // The canvas's bound: at most 3840 x 2160 pixels.
      {"4K at two device pixels a CSS pixel: 80x25 shown at 10, drawn at 5 and doubled",
       {3840, 2160, 2},
       false,
       0,
       {80, 25},
       {},
       {{16, 720, 400, 0, 0, 5}, 3600, 2000, false, 2}},
      {"8K with fit: scale 4, drawn at 2 and doubled",
       {7680, 4320, 1},
       true,
       0,
       {0, 0},
       {true, 4, {213, 67}},
       {{16, 1920, 1080, 1, 4, 2}, 7680, 4320, false, 2}},
      {"8000x8000 at 2: 80x25 shown at 22, drawn at 2 and enlarged 11 times",
       {8000, 8000, 2},
       false,
       0,
       {80, 25},
       {},
       {{16, 720, 400, 0, 0, 2}, 7920, 4400, false, 11}},
      {"8000x8000 at 2 with fit: a larger scale, so that the picture stays within the bound",
       {8000, 8000, 2},
       true,
       0,
       {0, 0},
       {true, 7, {253, 142}},
       {{16, 2285, 2285, 4, 6, 1}, 7997.5, 7997.5, false, 7}},
      {"a scale asked for past the bound: kept on the page, drawn at a part of it",
       {3840, 2160, 2},
       false,
       6,
       {80, 25},
       {},
       {{16, 720, 400, 0, 0, 3}, 2160, 1200, false, 2}},
      {"fit at a scale asked for past the bound: the grid shrinks to the bound",
       {7680, 4320, 1},
       true,
       1,
       {0, 0},
       {true, 1, {255, 135}},
       {{16, 2295, 2160, 0, 0, 1}, 2295, 2160, false, 1}},
      {"4K at 1.5: shown at 8, drawn at 4 and doubled",
       {3840, 2160, 1.5},
       false,
       0,
       {80, 25},
       {},
       {{16, 720, 400, 0, 0, 4}, 3840, 2133.0 + 1.0 / 3, false, 2}},
  };
  for (const Case& c : cases) {
    const PagePlan plan = PlanPage(c.window, c.fit, c.scale);
    EXPECT_EQ(plan, c.plan) << c.what;
    const ScreenSize grid = c.grid == ScreenSize{0, 0} ? plan.grid : c.grid;
    const PagePicture picture = PicturePage(c.window, plan, grid, c.scale);
    EXPECT_EQ(picture, c.picture) << c.what;
    EXPECT_LE(picture.CanvasPixels(), kMostCanvasPixels) << c.what;
  }
}

// However large the window, the canvas holds at most a 3840 x 2160
// screen's pixels, and every font pixel is a whole square of device pixels
// (the canvas's scale times its enlargement), the screen as large as before.
TEST(PageGeometryTest, TheCanvasWithinItsBoundAtAnySize) {
  for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    for (int width = 720; width <= 8000; width += 331) {
      for (int height = 400; height <= 8000; height += 317) {
        const PageWindow window{static_cast<double>(width), static_cast<double>(height), ratio};
        for (const bool fit : {false, true}) {
          const PagePlan plan = PlanPage(window, fit, 0);
          for (const ScreenSize grid : {plan.grid, ScreenSize{80, 25}, ScreenSize{80, 50}}) {
            if (!plan.fitted && grid == plan.grid) continue;
            const PagePicture picture = PicturePage(window, plan, grid, 0);
            const std::string what = std::to_string(width) + "x" + std::to_string(height) + " at " +
                                     std::to_string(ratio) + (fit ? " fit" : "") + ", " + std::to_string(grid.columns) +
                                     "x" + std::to_string(grid.rows);
            ASSERT_LE(picture.CanvasPixels(), kMostCanvasPixels) << what;
            ASSERT_FALSE(picture.smooth) << what;
            const int shown = picture.scale * picture.enlarge;
            EXPECT_DOUBLE_EQ(picture.cssWidth * ratio, picture.width * shown) << what;
            EXPECT_LE(picture.cssWidth, width + 1e-9) << what;
            EXPECT_LE(picture.cssHeight, height + 1e-9) << what;
            // As large as the window holds at a whole scale.
            EXPECT_TRUE(picture.width * (shown + 1) / ratio > width || picture.height * (shown + 1) / ratio > height)
                << what;
          }
        }
      }
    }
  }
}

// A screensaver's or a kiosk's picture keeps the orbit's room: the mode's
// screen in a picture that much larger, the grid at the orbit's offset in
// it; a fitted grid planned to leave the room; the smallest exact window
// that much larger.
TEST(PageGeometryTest, TheOrbitsRoomAroundTheGrid) {
  struct Case {
    const char* what;
    PageWindow window;
    bool fit;
    OrbitOffset orbit;
    PagePlan plan;
    PagePicture picture;
  };
  const Case cases[] = {
      {"the mode's screen", {1000, 600, 1}, false, {3, 6}, {}, {{16, 726, 406, 3, 6, 1}, 726, 406, false}},
      {"the mode's screen at the largest whole scale",
       {1500, 900, 1},
       false,
       {6, 2},
       {},
       {{16, 726, 406, 6, 2, 2}, 1452, 812, false}},
      {"fitted, one cell fewer across than without the room",
       {1000, 600, 1},
       true,
       {6, 2},
       {true, 1, {110, 37}},
       {{16, 1000, 600, 8, 3, 1}, 1000, 600, false}},
      {"720 x 400 no longer holds the mode's screen with the room",
       {720, 400, 1},
       false,
       {0, 0},
       {true, 1, {79, 24}},
       {{16, 720, 400, 1, 5, 1}, 720, 400, false}},
  };
  for (const Case& c : cases) {
    const PagePlan plan = PlanPage(c.window, c.fit, 0, kOrbitSpan);
    EXPECT_EQ(plan, c.plan) << c.what;
    const ScreenSize grid = plan.fitted ? plan.grid : ScreenSize{80, 25};
    EXPECT_EQ(PicturePage(c.window, plan, grid, 0, kOrbitSpan, c.orbit), c.picture) << c.what;
  }
}

// Whatever the window, at every step of the orbit the grid stays whole in
// a picture of one size, within the canvas's bound.
TEST(PageGeometryTest, EveryStepOfTheOrbitInsideThePicture) {
  for (const double ratio : {1.0, 1.5, 3.0}) {
    for (int width = 320; width <= 8000; width += 487) {
      for (int height = 240; height <= 8000; height += 463) {
        const PageWindow window{static_cast<double>(width), static_cast<double>(height), ratio};
        for (const bool fit : {false, true}) {
          const PagePlan plan = PlanPage(window, fit, 0, kOrbitSpan);
          const ScreenSize grid = plan.fitted ? plan.grid : ScreenSize{80, 25};
          const PagePicture start = PicturePage(window, plan, grid, 0, kOrbitSpan, OrbitAt(0));
          for (int step = 0; step < kOrbitSteps; ++step) {
            const std::string what = std::to_string(width) + "x" + std::to_string(height) + " at " +
                                     std::to_string(ratio) + (fit ? " fit" : "") + ", step " + std::to_string(step);
            const PagePicture picture = PicturePage(window, plan, grid, 0, kOrbitSpan, OrbitAt(step));
            ASSERT_EQ(picture.width, start.width) << what;
            ASSERT_EQ(picture.height, start.height) << what;
            ASSERT_LE(picture.CanvasPixels(), kMostCanvasPixels) << what;
            EXPECT_EQ(picture.gridX - start.gridX, OrbitAt(step).x) << what;
            EXPECT_EQ(picture.gridY - start.gridY, OrbitAt(step).y) << what;
            EXPECT_GE(picture.gridX, 0) << what;
            EXPECT_GE(picture.gridY, 0) << what;
            EXPECT_LE(picture.gridX + grid.columns * kCellWidth, picture.width) << what;
            EXPECT_LE(picture.gridY + grid.rows * kCellHeight, picture.height) << what;
          }
        }
      }
    }
  }
}

TEST(PageGeometryTest, FewerFramesOnlyWhereTheCanvasIsHuge) {
  PagePicture picture;
  EXPECT_EQ(FramesShownPerSecond(picture), 30);
  picture.width = 1920;
  picture.height = 1080;
  EXPECT_EQ(FramesShownPerSecond(picture), 30);
  picture.scale = 2;
  EXPECT_EQ(FramesShownPerSecond(picture), 15);
  picture = PicturePage({3840, 2160, 2}, {}, {80, 25}, 0);
  EXPECT_EQ(FramesShownPerSecond(picture), 15);
  picture = PicturePage({1440, 900, 1}, {}, {80, 25}, 0);
  EXPECT_EQ(FramesShownPerSecond(picture), 30);
}

// A fitted picture covers the window, at least 98 % of it, for any window
// from a phone to 4K and any device pixel ratio the browser has, unless the
// window's shape puts the grid at a bound of the screen's size.
TEST(PageGeometryTest, AFittedPictureCoversTheWindow) {
  for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
    for (int width = 320; width <= 3840; width += 97) {
      for (int height = 240; height <= 2160; height += 89) {
        const PageWindow window{static_cast<double>(width), static_cast<double>(height), ratio};
        const PagePlan plan = PlanPage(window, true, 0);
        const PagePicture picture = PicturePage(window, plan, plan.grid, 0);
        ASSERT_GE(plan.grid.columns, kMinScreenColumns);
        ASSERT_LE(plan.grid.columns, kMaxPixelScreenColumns);
        ASSERT_LE(plan.grid.rows, kMaxPixelScreenRows);
        if (picture.smooth || plan.grid.columns == kMinScreenColumns || plan.grid.columns == kMaxPixelScreenColumns ||
            plan.grid.rows == kMinScreenRows || plan.grid.rows == kMaxPixelScreenRows) {
          continue;
        }
        EXPECT_GE(picture.scale * picture.enlarge, ratio - 1e-9)
            << width << "x" << height << " at " << ratio << ": cells below 9x16 CSS pixels";
        EXPECT_LE(picture.cssWidth, width + 1e-9);
        EXPECT_LE(picture.cssHeight, height + 1e-9);
        EXPECT_GE(picture.cssWidth, width * 0.98) << width << "x" << height << " at " << ratio;
        EXPECT_GE(picture.cssHeight, height * 0.98) << width << "x" << height << " at " << ratio;
      }
    }
  }
}

}  // namespace
}  // namespace whirligo
