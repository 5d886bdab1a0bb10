#include <gtest/gtest.h>

#include <string>

#include "../support/screen_size_print.h"
#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

std::string RowText(const TextConsole& console, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += static_cast<char>(console.CharAt(row, column));
  return text;
}

class ConsoleTest : public ::testing::Test {
 protected:
  ScriptedDevice device;
  TextConsole console{device};
};

// Each case starts on a cleared 25-row screen with a marker at (1, 1), moves
// the cursor, writes, and checks where the text's first character stands
// afterwards, where the cursor is, and whether the marker scrolled away.
struct WriteCase {
  const char* name;
  int row, column;
  std::string text;
  bool line;         // WriteLine rather than Write
  std::string then;  // a further Write without MoveTo
  int landRow, landColumn;
  int cursorRow, cursorColumn;
  bool scrolled;
};

TEST_F(ConsoleTest, WritesFollowTheLineEndAndScrollRules) {
  const WriteCase cases[] = {
      {"fits before column 80", 5, 70, "0123456789", false, "", 5, 70, 5, 80, false},
      {"ends exactly at column 80", 5, 71, "0123456789", false, "", 5, 71, 5, 81, false},
      {"too long starts a new row", 5, 72, "0123456789", false, "", 6, 1, 6, 11, false},
      {"too long from column 1 runs on", 5, 1, std::string(85, 'x'), false, "", 5, 1, 6, 6, false},
      {"WriteLine ending at column 80 moves one row", 5, 71, "0123456789", true, "", 5, 71, 6, 1, false},
      {"last cell of the last row scrolls nothing", 25, 80, "Z", false, "", 25, 80, 25, 81, false},
      {"char due at column 81 of row 25 scrolls", 25, 80, "Z", false, "Y", 25, 80, 24, 2, true},
      {"too long on row 25 scrolls first", 25, 80, "YZ", false, "", 24, 1, 24, 3, true},
      {"line end from row 24 scrolls", 24, 1, "abc", true, "", 23, 1, 24, 1, true},
      {"line end from row 25 lands on 24", 25, 1, "abc", true, "", 25, 1, 24, 1, true},
      {"line end from row 23 does not scroll", 23, 1, "abc", true, "", 23, 1, 24, 1, false},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    console.SetColour(7, 0);
    console.ClearScreen();
    console.Write("M");
    console.MoveTo(c.row, c.column);
    if (c.line) {
      console.WriteLine(c.text);
    } else {
      console.Write(c.text);
    }
    if (!c.then.empty()) console.Write(c.then);
    EXPECT_EQ(console.CharAt(c.landRow, c.landColumn), static_cast<unsigned char>(c.text[0]));
    EXPECT_EQ(console.CursorRow(), c.cursorRow);
    EXPECT_EQ(console.CursorColumn(), c.cursorColumn);
    EXPECT_EQ(console.CharAt(1, 1), c.scrolled ? ' ' : 'M');
  }
}

TEST_F(ConsoleTest, LastRowNeverScrolls) {
  console.MoveTo(25, 1);
  console.Write("bottom");
  console.MoveTo(24, 1);
  console.Write("second");
  console.WriteLine("");
  console.WriteLine("");
  EXPECT_EQ(RowText(console, 25).substr(0, 6), "bottom");
  EXPECT_EQ(RowText(console, 22).substr(0, 6), "second");
  EXPECT_EQ(console.CursorRow(), 24);
}

TEST_F(ConsoleTest, ScrollFillsTheFreedRowInTheCurrentColours) {
  console.MoveTo(24, 1);
  console.SetColour(14, 5);
  console.WriteLine("x");
  EXPECT_EQ(console.Grid().at(24, 40).background, 5);
  EXPECT_EQ(console.Grid().at(24, 40).foreground, 14);
}

TEST_F(ConsoleTest, SetScreenLinesClearsOnlyOnAChange) {
  console.MoveTo(3, 4);
  console.Write("keep");
  console.SetScreenLines(25);
  EXPECT_EQ(console.CharAt(3, 4), 'k');
  EXPECT_EQ(console.CursorRow(), 3);
  EXPECT_EQ(console.CursorColumn(), 8);
  console.SetColour(12, 3);
  console.SetScreenLines(50);
  EXPECT_EQ(console.ScreenLines(), 50);
  EXPECT_EQ(console.CharAt(3, 4), ' ');
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.Foreground(), 12);
  EXPECT_EQ(console.Background(), 3);
}

// The same rules at the grid's own width: on a 132 x 30 screen the row ends
// after column 132, and a scroll moves whole 132-cell rows.
TEST_F(ConsoleTest, WritesFollowTheGridsWidth) {
  struct Case {
    const char* name;
    int row, column;
    std::string text;
    std::string then;
    int landRow, landColumn;
    int cursorRow, cursorColumn;
    bool scrolled;
  };
  const Case cases[] = {
      {"fits past column 80", 5, 80, "0123456789", "", 5, 80, 5, 90, false},
      {"ends exactly at column 132", 5, 123, "0123456789", "", 5, 123, 5, 133, false},
      {"too long starts a new row", 5, 124, "0123456789", "", 6, 1, 6, 11, false},
      {"too long from column 1 runs on", 5, 1, std::string(140, 'x'), "", 5, 1, 6, 9, false},
      {"last cell of the last row scrolls nothing", 30, 132, "Z", "", 30, 132, 30, 133, false},
      {"char due past column 132 of the last row scrolls", 30, 132, "Z", "Y", 30, 132, 29, 2, true},
  };
  console.SetScreenSize(132, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.SetColour(7, 0);
    console.ClearScreen();
    console.MoveTo(1, 132);
    console.Write("M");
    console.MoveTo(2, 1);
    console.Write("N");
    console.MoveTo(c.row, c.column);
    console.Write(c.text);
    if (!c.then.empty()) console.Write(c.then);
    EXPECT_EQ(console.CharAt(c.landRow, c.landColumn), static_cast<unsigned char>(c.text[0]));
    EXPECT_EQ(console.CursorRow(), c.cursorRow);
    EXPECT_EQ(console.CursorColumn(), c.cursorColumn);
    // A scroll takes row 2's first cell to row 1, and nothing of row 1 stays.
    EXPECT_EQ(console.CharAt(1, 132), c.scrolled ? ' ' : 'M');
    EXPECT_EQ(console.CharAt(1, 1), c.scrolled ? 'N' : ' ');
  }
  console.MoveTo(40, 200);  // kept on the screen
  EXPECT_EQ(console.CursorRow(), 30);
  EXPECT_EQ(console.CursorColumn(), 132);
  EXPECT_EQ(console.CharAt(3, 133), ' ');
}

TEST_F(ConsoleTest, SetScreenSizeClearsOnlyOnAChangeOfEitherMeasure) {
  console.SetColour(12, 3);
  console.SetScreenSize(255, 255);
  EXPECT_EQ(console.Size(), (ScreenSize{255, 255}));
  console.MoveTo(255, 255);
  console.Write("Z");
  EXPECT_EQ(console.Grid().at(255, 255).code, 'Z');
  console.MoveTo(3, 4);
  console.Write("keep");
  console.SetScreenSize(255, 255);
  EXPECT_EQ(console.CharAt(3, 4), 'k');
  EXPECT_EQ(console.CursorColumn(), 8);

  // Rows the same, columns not: cleared, cursor home, colours kept.
  console.SetScreenSize(132, 255);
  EXPECT_EQ(console.ScreenColumns(), 132);
  EXPECT_EQ(console.CharAt(3, 4), ' ');
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
  EXPECT_EQ(console.Foreground(), 12);
  EXPECT_EQ(console.Background(), 3);

  // SetScreenLines is 80 columns: from 132 x 25 to 80 x 25 is a change.
  console.SetScreenSize(132, 25);
  console.Write("gone");
  console.SetScreenLines(25);
  EXPECT_EQ(console.Size(), (ScreenSize{80, 25}));
  EXPECT_EQ(console.CharAt(1, 1), ' ');
  // Nothing of the larger screens (the Z in the last cell of 255 x 255) is
  // left in the cells past this one.
  const auto& cells = console.Grid().cells;
  for (std::size_t i = 0; i < cells.size(); ++i) ASSERT_EQ(cells[i].code, ' ') << i;
}

TEST(ScriptedDeviceTest, ReportsTheModesOwnSizeUntilASizeIsSet) {
  ScriptedDevice device;
  EXPECT_EQ(device.ScreenSizeFor(43), (ScreenSize{80, 43}));
  device.SetScreenSize({132, 43});
  EXPECT_EQ(device.ScreenSizeFor(25), (ScreenSize{132, 43}));
  EXPECT_EQ(device.ScreenSizeFor(50), (ScreenSize{132, 43}));
  TextConsole console(device);
  EXPECT_EQ(console.ScreenSizeFor(25), (ScreenSize{132, 43}));
}

TEST_F(ConsoleTest, WriteNumberFormats) {
  const struct {
    int n;
    std::string text;
  } cases[] = {{57, " 57 "}, {-3, "-3 "}, {0, " 0 "}, {100, " 100 "}, {-32768, "-32768 "}};
  for (const auto& c : cases) {
    console.ClearScreen();
    console.WriteNumber(c.n);
    EXPECT_EQ(RowText(console, 1).substr(0, c.text.size() + 1), c.text + " ") << c.n;
    EXPECT_EQ(console.CursorColumn(), static_cast<int>(c.text.size()) + 1) << c.n;
  }
}

TEST_F(ConsoleTest, ZeroCellReadsAsBlankAndEightIsACharacter) {
  console.MoveTo(2, 2);
  console.WriteChar(0);
  console.WriteChar(8);
  EXPECT_EQ(console.CharAt(2, 2), 32);
  EXPECT_EQ(console.CharAt(2, 3), 8);
  EXPECT_EQ(console.CursorColumn(), 4);
}

TEST_F(ConsoleTest, DateAndTimeComeFromOneReading) {
  device.SetClock({2026, 3, 7, 9, 4, 5, 50});
  console.ReadKey();
  EXPECT_EQ(console.DateText(), "03-07-2026");
  EXPECT_EQ(console.TimeText(), "09:04:05");
  device.SetClock({2026, 3, 8, 0, 0, 0, 0});
  // Still the reading of the last pass: no old date with the new time.
  EXPECT_EQ(console.ClockText(), "03-07-2026 09:04:05");
  console.ReadKey();
  EXPECT_EQ(console.ClockText(), "03-08-2026 00:00:00");
  device.SetClock({2026, 3, 8, 23, 59, 58, 25});
  EXPECT_DOUBLE_EQ(console.SecondsSinceMidnight(), 23 * 3600 + 59 * 60 + 58.25);
}

TEST(RandomSourceTest, ReseedRestartsAndStaysBelowOne) {
  RandomSource a(123.45), b(123.45), c(123.46);
  bool differs = false;
  for (int i = 0; i < 100000; ++i) {
    const float x = a.Next();
    ASSERT_GE(x, 0.0f);
    ASSERT_LT(x, 1.0f);
    ASSERT_EQ(x, b.Next());
    differs = differs || x != c.Next();
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace whirligo
