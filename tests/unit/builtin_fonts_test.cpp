#include <gtest/gtest.h>

#include <cstdint>

#include "pixels/builtin_fonts.h"

namespace whirligo {
namespace {

// The glyphs built in are the fonts' own: a few whose shape the display
// relies on, checked row by row.
TEST(BuiltInFontTest, TheGlyphsTheDisplayReliesOn) {
  const auto font16 = BuiltInFont(kCellHeight);
  const auto font8 = BuiltInFont(kShortCellHeight);
  ASSERT_EQ(font16.size(), static_cast<std::size_t>(kFontBytes));
  ASSERT_EQ(font8.size(), static_cast<std::size_t>(kShortFontBytes));
  const auto row16 = [&](int code, int row) { return font16[static_cast<std::size_t>(code * kCellHeight + row)]; };
  const auto row8 = [&](int code, int row) { return font8[static_cast<std::size_t>(code * kShortCellHeight + row)]; };
  for (int row = 0; row < kCellHeight; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(row16(219, row), 0xFF) << "the full block";
    EXPECT_EQ(row16(' ', row), 0) << "the blank";
    // The double horizontal rule: two strokes, rows 5-6 and 8-9, across.
    EXPECT_EQ(row16(205, row), row == 5 || row == 6 || row == 8 || row == 9 ? 0xFF : 0);
    EXPECT_EQ(row16(7, row), 0) << "a code the face lacks stays blank";
  }
  for (int row = 0; row < kShortCellHeight; ++row) EXPECT_EQ(row8(219, row), 0xFF);
  int inked = 0;
  for (int row = 0; row < kCellHeight; ++row) inked += row16('A', row) != 0 ? 1 : 0;
  EXPECT_GE(inked, 8) << "a letter";
}

}  // namespace
}  // namespace whirligo
