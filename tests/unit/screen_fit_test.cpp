#include "console/screen_fit.h"

#include <gtest/gtest.h>

#include "../support/screen_size_print.h"

namespace whirligo {
namespace {

TEST(ScreenFitTest, TheScreenFitsTheTerminalWithinItsBounds) {
  struct Case {
    int terminalColumns, terminalRows, modeRows;
    bool fit;
    ScreenSize want;
  };
  const Case cases[] = {
      // Without fit: 80 columns, the mode's rows or the terminal's if fewer.
      {80, 25, 25, false, {80, 25}},
      {80, 24, 25, false, {80, 24}},
      {80, 30, 50, false, {80, 30}},
      {80, 50, 50, false, {80, 50}},
      {80, 60, 43, false, {80, 43}},
      {120, 40, 25, false, {80, 25}},  // a larger terminal: the mode's own screen
      {300, 300, 50, false, {80, 50}},
      // Too small: never fewer than 10 rows, never other than 80 columns.
      {60, 8, 25, false, {80, 10}},
      {80, 10, 50, false, {80, 10}},
      {80, 9, 25, false, {80, 10}},
      {1, 1, 25, false, {80, 10}},
      // With fit: the terminal's own size, kept within 40..1000 x 10..400.
      {132, 43, 25, true, {132, 43}},
      {100, 30, 50, true, {100, 30}},
      {80, 24, 25, true, {80, 24}},
      {300, 300, 25, true, {300, 300}},
      {255, 255, 43, true, {255, 255}},
      {1000, 400, 43, true, {1000, 400}},
      {1001, 401, 43, true, {1000, 400}},
      {4000, 2000, 25, true, {1000, 400}},
      {60, 8, 25, true, {60, 10}},
      {79, 500, 50, true, {79, 400}},
      {81, 11, 25, true, {81, 11}},
      {40, 12, 25, true, {40, 12}},
      {41, 10, 43, true, {41, 10}},
      {39, 20, 25, true, {40, 20}},
      {1, 1, 50, true, {40, 10}},
      // Narrow without fit: still the 80-column screen.
      {40, 12, 25, false, {80, 12}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitScreen(c.terminalColumns, c.terminalRows, c.modeRows, c.fit), c.want)
        << c.terminalColumns << "x" << c.terminalRows << " mode " << c.modeRows << (c.fit ? " fit" : "");
  }
}

}  // namespace
}  // namespace whirligo
