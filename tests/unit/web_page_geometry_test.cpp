#include <gtest/gtest.h>

#include "console/screen_grid.h"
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
  };
  for (const Case& c : cases) {
    const PagePlan plan = PlanPage(c.window, c.fit, c.scale);
    EXPECT_EQ(plan, c.plan) << c.what;
    const ScreenSize grid = c.grid == ScreenSize{0, 0} ? plan.grid : c.grid;
    EXPECT_EQ(PicturePage(c.window, plan, grid, c.scale), c.picture) << c.what;
  }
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
        ASSERT_LE(plan.grid.columns, kMaxScreenColumns);
        ASSERT_LE(plan.grid.rows, kMaxScreenRows);
        if (picture.smooth || plan.grid.columns == kMinScreenColumns || plan.grid.columns == kMaxScreenColumns ||
            plan.grid.rows == kMinScreenRows || plan.grid.rows == kMaxScreenRows) {
          continue;
        }
        EXPECT_GE(picture.scale, ratio - 1e-9)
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
