#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen_grid.h"
#include "web/page_document.h"

namespace whirligo {
namespace {

ScreenGrid GridOf(const std::vector<std::string>& lines, int rows, int columns = 80) {
  ScreenGrid grid;
  grid.columns = columns;
  grid.rows = rows;
  for (int row = 1; row <= rows; ++row) {
    const std::string line = static_cast<std::size_t>(row) <= lines.size() ? lines[row - 1] : "";
    for (int column = 1; column <= columns; ++column) {
      Cell& cell = grid.at(row, column);
      cell.code = static_cast<std::size_t>(column) <= line.size() ? static_cast<std::uint8_t>(line[column - 1]) : ' ';
      cell.foreground = static_cast<std::uint8_t>(column % 16);
    }
  }
  return grid;
}

std::string RowText(const ScreenGrid& grid, int row) {
  std::string text;
  for (int column = 1; column <= grid.columns; ++column) text += static_cast<char>(grid.at(row, column).code);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A window that holds 80 columns at one CSS pixel a font pixel: the grid
// cell for cell.
TEST(PageDocumentTest, AWideWindowShowsTheScreenCellForCell) {
  const ScreenGrid grid = GridOf({"Whirligo by Kalva Dornwick", "Version: 1.00a"}, 25);
  for (const PageWindow window : {PageWindow{720, 400, 1}, PageWindow{1440, 900, 1}, PageWindow{720, 400, 3}}) {
    const auto shown = DocumentGrid(grid, window);
    EXPECT_EQ(shown->columns, 80);
    EXPECT_EQ(shown->rows, 25);
    EXPECT_EQ(RowText(*shown, 1), "Whirligo by Kalva Dornwick");
    const PagePicture picture = DocumentPicture(window, {80, 25});
    EXPECT_GE(picture.scale * picture.enlarge, LegibleScale(window));
    EXPECT_LE(picture.cssWidth, window.width + 1e-9);
  }
}

// A phone: the lines wrapped at blanks into the columns of 9 CSS pixels
// that fit, each cell with its colours, a word longer than a line cut; the
// exit screen not cut, a long help taller than the window at cells of 9x16
// CSS pixels, to be scrolled.
TEST(PageDocumentTest, ANarrowWindowWrapsTheLinesAtLegibleCells) {
  const PageWindow phone{390, 844, 3};
  const std::string longWord(50, 'x');
  const ScreenGrid grid =
      GridOf({"  --speed=F       Pace F times the normal one, F from 0.1 to 10", "", longWord, "end"}, 25);
  const auto shown = DocumentGrid(grid, phone);
  ASSERT_EQ(shown->columns, 43);
  EXPECT_EQ(shown->rows, 25);
  const std::vector<std::string> expected = {"  --speed=F       Pace F times the normal",
                                             "one, F from 0.1 to 10",
                                             "",
                                             std::string(43, 'x'),
                                             std::string(7, 'x'),
                                             "end"};
  for (std::size_t row = 0; row < expected.size(); ++row) {
    EXPECT_EQ(RowText(*shown, static_cast<int>(row) + 1), expected[row]) << row + 1;
  }
  EXPECT_EQ(RowText(*shown, 7), "");
  // "one" was in columns 43-45 of the first row.
  EXPECT_EQ(shown->at(2, 1).foreground, 43 % 16);
  const PagePicture exit = DocumentPicture(phone, {43, 25});
  EXPECT_GE(exit.cssWidth / 43, 9.0);
  EXPECT_GE(exit.cssHeight / 25, 16.0);
  EXPECT_LE(exit.cssHeight, 844.0);

  std::vector<std::string> help(40, "A line of the help that is longer than the phone holds in one row");
  const auto wrapped = DocumentGrid(GridOf(help, 42), phone);
  EXPECT_EQ(wrapped->rows, 80);
  const PagePicture tall = DocumentPicture(phone, {wrapped->columns, wrapped->rows});
  EXPECT_DOUBLE_EQ(tall.cssWidth / wrapped->columns, 9.0);
  EXPECT_DOUBLE_EQ(tall.cssHeight / wrapped->rows, 16.0);
  EXPECT_GT(tall.cssHeight, 844.0);
  EXPECT_FALSE(tall.smooth);
}

// The help's 80 columns in a window wide enough but too low: legible, and
// taller than the window, rather than shrunk.
TEST(PageDocumentTest, ATallScreenInALowWindowIsScrolledNotShrunk) {
  const PagePicture picture = DocumentPicture({720, 400, 1}, {80, 42});
  EXPECT_EQ(picture.scale * picture.enlarge, 1);
  EXPECT_DOUBLE_EQ(picture.cssWidth, 720.0);
  EXPECT_DOUBLE_EQ(picture.cssHeight, 42.0 * 16);
  EXPECT_FALSE(picture.smooth);
  const PagePicture whole = DocumentPicture({1440, 900, 1}, {80, 42});
  EXPECT_EQ(whole.scale, 1);
  EXPECT_DOUBLE_EQ(whole.cssHeight, 42.0 * 16);
}

// A refused address's screen: its line at the top left of a blank 80 x 25
// screen in 7 on 0, wrapped at blanks past 80 columns; a character code
// page 437 lacks as its bytes escaped, the ellipsis as full stops.
TEST(PageDocumentTest, ARefusalIsAnEightyColumnScreen) {
  const std::string word(50, 'x');
  struct Case {
    std::string refusal;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases = {
      {"whirligo: unknown address word 'volume'; see ?help", {"whirligo: unknown address word 'volume'; see ?help"}},
      {"whirligo: address word 'speed=" + word + "\u2026': the speed is a number from 0.1 to 10; see ?help",
       {"whirligo: address word", "'speed=" + word + "...': the speed is a", "number from 0.1 to 10; see ?help"}},
      {"whirligo: unknown address word 'caf\u00e9\u2603'; see ?help",
       {"whirligo: unknown address word 'caf\x82\\xe2\\x98\\x83'; see ?help"}},
  };
  for (const Case& c : cases) {
    const auto grid = RefusalGrid(c.refusal);
    ASSERT_EQ(grid->columns, 80);
    ASSERT_EQ(grid->rows, 25);
    for (int row = 1; row <= 25; ++row) {
      const std::string expected = static_cast<std::size_t>(row) <= c.rows.size() ? c.rows[row - 1] : "";
      EXPECT_EQ(RowText(*grid, row), expected) << c.refusal << ", row " << row;
      for (int column = 1; column <= 80; ++column) {
        EXPECT_EQ(grid->at(row, column).foreground, 7);
        EXPECT_EQ(grid->at(row, column).background, 0);
      }
    }
  }
}

}  // namespace
}  // namespace whirligo
