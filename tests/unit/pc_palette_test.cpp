#include "console/pc_palette.h"

#include <gtest/gtest.h>

namespace whirligo {
namespace {

TEST(PcPaletteTest, The256PaletteIsTheCubeThenTheGreyRamp) {
  EXPECT_EQ(Standard256Rgb(16), (Rgb{0, 0, 0}));
  EXPECT_EQ(Standard256Rgb(17), (Rgb{0, 0, 95}));
  EXPECT_EQ(Standard256Rgb(22), (Rgb{0, 95, 0}));
  EXPECT_EQ(Standard256Rgb(52), (Rgb{95, 0, 0}));
  EXPECT_EQ(Standard256Rgb(16 + 36 * 3 + 6 * 2 + 4), (Rgb{175, 135, 215}));
  EXPECT_EQ(Standard256Rgb(231), (Rgb{255, 255, 255}));
  EXPECT_EQ(Standard256Rgb(232), (Rgb{8, 8, 8}));
  EXPECT_EQ(Standard256Rgb(248), (Rgb{168, 168, 168}));
  EXPECT_EQ(Standard256Rgb(255), (Rgb{238, 238, 238}));
}

// The cube is nearest axis by axis: 0 stays 0, 170 goes to 175 (5 away;
// 135 is 35), 85 to 95 (10 away; 0 is 85) and 255 stays 255. So the dark
// colours land 5 from the PC's in each lit axis (squared distance 25 or
// 50), brown (170,85,0) at (175,95,0) with 25 + 100, and the bright colours
// at 10 from 85 in each dimmed axis (100 or 200). The two greys do better
// on the ramp: 170 is 2 from grey 168 (3 x 4 = 12, against 75 for the
// cube's 175) and 85 is 3 from grey 88 (27, against 300 for the cube's 95).
// Black and white are exact in the cube (the ramp stops at 8 and 238).
TEST(PcPaletteTest, EachPcColourGoesToItsNearest256Colour) {
  struct Case {
    int pc, index;
    Rgb shown;
  };
  const Case cases[] = {
      {0, 16, {0, 0, 0}},       {1, 19, {0, 0, 175}},      {2, 34, {0, 175, 0}},      {3, 37, {0, 175, 175}},
      {4, 124, {175, 0, 0}},    {5, 127, {175, 0, 175}},   {6, 130, {175, 95, 0}},    {7, 248, {168, 168, 168}},
      {8, 240, {88, 88, 88}},   {9, 63, {95, 95, 255}},    {10, 83, {95, 255, 95}},   {11, 87, {95, 255, 255}},
      {12, 203, {255, 95, 95}}, {13, 207, {255, 95, 255}}, {14, 227, {255, 255, 95}}, {15, 231, {255, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pc);
    EXPECT_EQ(Nearest256Colour(c.pc), c.index);
    EXPECT_EQ(Standard256Rgb(c.index), c.shown);
  }
  static_assert(Nearest256Colour(7) == 248, "usable in constant expressions");
}

TEST(PcPaletteTest, ThePcColoursAreTheVgaTextPalette) {
  EXPECT_EQ(kPcPalette[6], (Rgb{170, 85, 0}));  // brown, not dark yellow
  for (int pc = 0; pc < 8; ++pc) {
    SCOPED_TRACE(pc);
    const Rgb dark = kPcPalette[static_cast<std::size_t>(pc)];
    const Rgb bright = kPcPalette[static_cast<std::size_t>(pc + 8)];
    // Each of the bright eight is its dark one with 85 added to every axis,
    // but for brown, whose bright one is yellow.
    if (pc == 6) continue;
    EXPECT_EQ(bright, (Rgb{dark.red + 85, dark.green + 85, dark.blue + 85}));
  }
  EXPECT_EQ(kPcPalette[14], (Rgb{255, 255, 85}));
}

}  // namespace
}  // namespace whirligo
