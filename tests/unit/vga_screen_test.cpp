#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "console/screen_grid.h"
#include "pixels/vga_screen.h"

namespace whirligo {
namespace {

constexpr std::uint8_t kA = 'A';
constexpr std::uint8_t kLine = 196;   // single horizontal line, a line glyph
constexpr std::uint8_t kBlock = 219;  // full block, a line glyph too
constexpr std::uint8_t kBar = 254;    // past the line glyphs

// A font in which 'A', 254 and 196 have every row 0x81 (the first and the
// eighth column inked), and 219 every row 0xFF.
std::vector<std::uint8_t> TestFont() {
  std::vector<std::uint8_t> font(kFontBytes, 0);
  for (std::uint8_t code : {kA, kBar, kLine}) {
    for (int row = 0; row < kCellHeight; ++row) font[code * kCellHeight + row] = 0x81;
  }
  for (int row = 0; row < kCellHeight; ++row) font[kBlock * kCellHeight + row] = 0xFF;
  return font;
}

class VgaScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen.SetFont(TestFont());
    grid->columns = 80;
    grid->rows = 25;
  }
  // The pixels of cell (row, column)'s columns x of every pixel row.
  std::vector<std::uint32_t> Column(int row, int column, int x) const {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < kCellHeight; ++y) {
      pixels.push_back(screen.PixelAt((column - 1) * kCellWidth + x, (row - 1) * kCellHeight + y));
    }
    return pixels;
  }

  VgaScreen screen;
  std::unique_ptr<ScreenGrid> grid = std::make_unique<ScreenGrid>();
};

TEST(PixelOfTest, TheVgaColoursExactly) {
  // Memory order red, green, blue, alpha: 0xAABBGGRR as a number.
  EXPECT_EQ(PixelOf(0), 0xFF000000u);
  EXPECT_EQ(PixelOf(1), 0xFFAA0000u);
  EXPECT_EQ(PixelOf(6), 0xFF0055AAu);  // brown, not dark yellow
  EXPECT_EQ(PixelOf(7), 0xFFAAAAAAu);
  EXPECT_EQ(PixelOf(8), 0xFF555555u);
  EXPECT_EQ(PixelOf(14), 0xFF55FFFFu);
  EXPECT_EQ(PixelOf(15), 0xFFFFFFFFu);
}

// An X11 TrueColor image or a Windows DIB: 0x00RRGGBB, the same picture
// with blue first in memory and no alpha.
TEST_F(VgaScreenTest, TheBlueFirstFormatDrawsTheSamePicture) {
  EXPECT_EQ(PixelOf(6, kXrgbPixels), 0x00AA5500u);
  EXPECT_EQ(PixelOf(9, kXrgbPixels), 0x005555FFu);
  EXPECT_EQ(InkPixel(6, Palette::kMono, kXrgbPixels), 0x00AAAAAAu);
  // The phosphors' tones, bright and dim, on black.
  EXPECT_EQ(InkPixel(15, Palette::kGreen, kXrgbPixels), 0x0033FF33u);
  EXPECT_EQ(InkPixel(0, Palette::kGreen, kXrgbPixels), 0x001F991Fu);
  EXPECT_EQ(InkPixel(10, Palette::kAmber, kXrgbPixels), 0x00FFB000u);
  EXPECT_EQ(InkPixel(7, Palette::kAmber), 0xFF006A99u);
  EXPECT_EQ(PaperPixel(5, Palette::kAmber), 0xFF000000u);
  EXPECT_EQ(PaperPixel(3, Palette::kGreen, kXrgbPixels), 0x00000000u);
  for (int column = 1; column <= 16; ++column) {
    grid->at(1, column) = {column % 2 == 0 ? kA : kLine, static_cast<std::uint8_t>(column - 1),
                           static_cast<std::uint8_t>((column + 3) % 8)};
  }
  screen.Draw(*grid);
  const std::vector<std::uint32_t> rgba(screen.Pixels(), screen.Pixels() + 720 * 400);
  screen.SetPixelFormat(kXrgbPixels);
  EXPECT_EQ(screen.Draw(*grid), (std::vector<PixelRect>{{0, 0, 720, 400}})) << "a new format redraws all";
  for (std::size_t at = 0; at < rgba.size(); ++at) {
    const std::uint32_t p = rgba[at];
    const std::uint32_t expected = (p & 0xFFu) << 16 | (p & 0xFF00u) | (p >> 16 & 0xFFu);
    ASSERT_EQ(screen.Pixels()[at], expected) << "pixel " << at;
  }
}

TEST_F(VgaScreenTest, GlyphsInTheirColoursAndTheNinthColumnRunsOnForLineGlyphsOnly) {
  grid->at(1, 1) = {kA, 14, 1};
  grid->at(1, 2) = {kLine, 15, 4};
  grid->at(1, 3) = {kBlock, 2, 0};
  grid->at(1, 4) = {kBar, 12, 3};
  screen.Draw(*grid);
  ASSERT_EQ(screen.Width(), 720);
  ASSERT_EQ(screen.Height(), 400);
  const auto all = [](std::uint32_t pixel) { return std::vector<std::uint32_t>(kCellHeight, pixel); };
  EXPECT_EQ(Column(1, 1, 0), all(PixelOf(14)));
  EXPECT_EQ(Column(1, 1, 1), all(PixelOf(1)));
  EXPECT_EQ(Column(1, 1, 7), all(PixelOf(14)));
  EXPECT_EQ(Column(1, 1, 8), all(PixelOf(1))) << "A letter keeps its ninth column blank";
  EXPECT_EQ(Column(1, 2, 8), all(PixelOf(15))) << "A line glyph repeats its eighth column";
  EXPECT_EQ(Column(1, 3, 8), all(PixelOf(2)));
  EXPECT_EQ(Column(1, 4, 8), all(PixelOf(3))) << "254 is past the line glyphs 192-223";
  EXPECT_EQ(Column(2, 1, 4), all(PixelOf(0))) << "A blank cell is its background";
}

// Mono: white ink for the bright colours 8-15, light grey for 0-7 (black
// ink included, so no cell goes unseen), black paper whatever the
// background; switching the palette redraws what is there.
TEST_F(VgaScreenTest, MonoDrawsBrightInkWhiteOtherInkGreyOnBlack) {
  const struct {
    int foreground, background;
    std::uint32_t ink;
  } cases[] = {{0, 7, 0xFFAAAAAAu}, {7, 1, 0xFFAAAAAAu},  {6, 3, 0xFFAAAAAAu},
               {8, 0, 0xFFFFFFFFu}, {14, 1, 0xFFFFFFFFu}, {15, 5, 0xFFFFFFFFu}};
  int column = 1;
  for (const auto& c : cases) {
    grid->at(1, column++) = {kBlock, static_cast<std::uint8_t>(c.foreground), static_cast<std::uint8_t>(c.background)};
  }
  grid->at(2, 1) = {' ', 15, 4};
  screen.Draw(*grid);
  screen.SetPalette(Palette::kMono);
  EXPECT_EQ(screen.Draw(*grid), (std::vector<PixelRect>{{0, 0, 720, 400}}));
  const auto all = [](std::uint32_t pixel) { return std::vector<std::uint32_t>(kCellHeight, pixel); };
  column = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.foreground);
    EXPECT_EQ(Column(1, column, 0), all(c.ink));
    EXPECT_EQ(Column(1, column, 8), all(c.ink));
    ++column;
  }
  EXPECT_EQ(Column(2, 1, 3), all(0xFF000000u));
  EXPECT_EQ(Column(1, 80, 3), all(0xFF000000u));
}

using Rects = std::vector<PixelRect>;

TEST_F(VgaScreenTest, OnlyTheSpansOfChangedCellsOnEachRowAreDrawnAgain) {
  EXPECT_EQ(screen.Draw(*grid), (Rects{{0, 0, 720, 400}})) << "the first frame is drawn whole";
  EXPECT_EQ(screen.Draw(*grid), Rects{});
  grid->at(2, 3) = {kA, 15, 1};
  EXPECT_EQ(screen.Draw(*grid), (Rects{{18, 16, 9, 16}}));
  grid->at(5, 10) = {kA, 15, 1};
  grid->at(3, 2) = {kBlock, 15, 1};
  grid->at(3, 4) = {kBlock, 15, 1};
  EXPECT_EQ(screen.Draw(*grid), (Rects{{9, 32, 3 * 9, 16}, {81, 64, 9, 16}})) << "a span a row, not their bounding box";
  grid->at(7, 1) = {kA, 15, 1};
  grid->at(7, 4) = {kA, 15, 1};
  grid->at(7, 8) = {kA, 15, 1};
  grid->at(7, 80) = {kA, 15, 1};
  EXPECT_EQ(screen.Draw(*grid), (Rects{{0, 96, 4 * 9, 16}, {63, 96, 9, 16}, {711, 96, 9, 16}}))
      << "two cells between changed ones are taken in, three are not";
  grid->at(5, 10).foreground = 14;  // a colour alone changes a cell too
  EXPECT_EQ(screen.Draw(*grid), (Rects{{81, 64, 9, 16}}));
  EXPECT_EQ(screen.Shown().at(5, 10), grid->at(5, 10));
}

// At a scale of 2 each font pixel is 2 x 2 device pixels, the spans too.
TEST_F(VgaScreenTest, AWholeScaleDrawsEachPixelAsABlock) {
  screen.SetPicture({kCellHeight, 720, 400, 0, 0, 2});
  grid->at(1, 2) = {kA, 14, 1};
  EXPECT_EQ(screen.Draw(*grid), (Rects{{0, 0, 1440, 800}}));
  ASSERT_EQ(screen.Width(), 1440);
  ASSERT_EQ(screen.Height(), 800);
  for (int y = 0; y < 32; ++y) {
    EXPECT_EQ(screen.PixelAt(18, y), PixelOf(14));
    EXPECT_EQ(screen.PixelAt(19, y), PixelOf(14));
    EXPECT_EQ(screen.PixelAt(20, y), PixelOf(1));
    EXPECT_EQ(screen.PixelAt(33, y), PixelOf(14)) << "the eighth column, both device pixels";
    EXPECT_EQ(screen.PixelAt(34, y), PixelOf(1)) << "the ninth column of a letter";
  }
  grid->at(3, 5) = {kLine, 15, 4};
  EXPECT_EQ(screen.Draw(*grid), (Rects{{72, 64, 18, 32}}));
  EXPECT_EQ(screen.PixelAt(89, 95), PixelOf(15)) << "a line glyph's ninth column";
}

// The 43- and 50-row screens: cells 8 pixels high from the 8-pixel font;
// 43 rows leave the picture's last 6 lines to the layout's background.
TEST_F(VgaScreenTest, EightPixelCellsFromTheirOwnFont) {
  std::vector<std::uint8_t> shortFont(kShortFontBytes, 0);
  for (int row = 0; row < kShortCellHeight; ++row) shortFont[kBlock * kShortCellHeight + row] = row == 7 ? 0x01 : 0;
  screen.SetFont(shortFont, kShortCellHeight);
  screen.SetPicture({kShortCellHeight, 720, 350, 0, 0, 1});
  grid->rows = 43;
  for (int row = 1; row <= 43; ++row) grid->at(row, 1) = {' ', 7, 3};
  grid->at(43, 1) = {kBlock, 15, 3};
  EXPECT_EQ(screen.Draw(*grid), (Rects{{0, 0, 720, 350}}));
  EXPECT_EQ(screen.PixelAt(7, 42 * 8 + 7), PixelOf(15)) << "the bottom row of the 8-pixel glyph";
  EXPECT_EQ(screen.PixelAt(8, 42 * 8 + 7), PixelOf(15)) << "runs on into the ninth column";
  EXPECT_EQ(screen.PixelAt(7, 42 * 8 + 6), PixelOf(3));
  for (int y = 344; y < 350; ++y) EXPECT_EQ(screen.PixelAt(100, y), PixelOf(3)) << "line " << y;
  grid->at(1, 1).background = 5;  // a new layout's colour: the lines below follow
  EXPECT_EQ(screen.Draw(*grid), (Rects{{0, 0, 720, 350}}));
  EXPECT_EQ(screen.PixelAt(100, 349), PixelOf(5));
}

TEST_F(VgaScreenTest, ANewSizeIsDrawnWhole) {
  screen.Draw(*grid);
  grid->columns = 132;
  grid->rows = 43;
  grid->at(43, 132) = {kBlock, 15, 1};
  EXPECT_EQ(screen.Draw(*grid), (Rects{{0, 0, 132 * 9, 43 * 16}}));
  EXPECT_EQ(screen.Width(), 1188);
  EXPECT_EQ(screen.Height(), 688);
  EXPECT_EQ(screen.PixelAt(1187, 687), PixelOf(15));
  EXPECT_EQ(screen.Shown().columns, 132);
}

TEST_F(VgaScreenTest, ANewFontRedrawsEveryCell) {
  grid->at(1, 1) = {kA, 15, 0};
  screen.Draw(*grid);
  screen.SetFont({});
  EXPECT_EQ(screen.Draw(*grid), (Rects{{0, 0, 720, 400}}));
  EXPECT_EQ(screen.PixelAt(0, 0), PixelOf(0)) << "no font: every glyph blank";
}

}  // namespace
}  // namespace whirligo
