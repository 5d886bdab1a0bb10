#include "panels/hex_shade_panels.h"

#include <gtest/gtest.h>

#include <cctype>

#include "panel_fixture.h"
#include "panels/phrase_makers.h"

namespace whirligo {
namespace {

using HexShadeTest = PanelFixture;

struct Interior {
  int left, right, groups, lastGroupEnd;
};

const Interior kInteriors[] = {
    {42, 79, 13, 79},  // W = 38: the last group ends at right
    {2, 40, 13, 39},   // W = 39
    {2, 79, 26, 78},   // W = 78
};

TEST_F(HexShadeTest, HexDumpFillLaysGroupsOfThreeCellsThatNeverReachTheFrame) {
  for (const Interior& interior : kInteriors) {
    SCOPED_TRACE(interior.right - interior.left + 1);
    state.panels.panelCount = 0;
    DrawFrame();
    const Panel& panel = AddPanel(interior.left, interior.right, 2, 7);
    console.SetColour(14, 1);
    for (int row = 2; row <= 7; ++row) {
      console.MoveTo(row, panel.left);
      console.WriteRepeated(' ', panel.Width());
    }
    // The lowest and the highest draws, then the generator's.
    Queue({0.0f, 0.99999f});
    FillHexDump(state, console, 1, panel.Width());
    EXPECT_EQ(Text(2, panel.left, panel.left + 4), "01 FF");
    for (int row = 2; row <= 7; ++row) {
      int groups = 0;
      for (int column = panel.left; column <= panel.right; column += 3) {
        const std::string number = Text(row, column, column + 1);
        EXPECT_TRUE(std::isxdigit(number[0]) && std::isxdigit(number[1]) && number != "00") << number;
        EXPECT_EQ(number, HexByte(std::stoi(number, nullptr, 16)));  // upper case
        if (column + 2 <= panel.right) {
          EXPECT_EQ(console.CharAt(row, column + 2), ' ');
        }
        ++groups;
      }
      EXPECT_EQ(groups, interior.groups);
      EXPECT_NE(console.CharAt(row, interior.lastGroupEnd), ' ');
      if (interior.lastGroupEnd < panel.right) {
        EXPECT_EQ(console.CharAt(row, panel.right), ' ');
      }
    }
    EXPECT_EQ(DamagedFrameCells(), 0);
  }
}

// Only whole numbers are written: a group is drawn and written only where
// both of its cells lie inside the interior. At 38, 39 and 78 that is every
// group up to right; at 19, 40, 43 and 253 (W - 1 a multiple of 3) the
// group that would start in column `right` is left out, its column stays
// blank and no value is drawn for it. The draws go to the groups row by row, left to
// right, one each.
TEST_F(HexShadeTest, HexDumpFillWritesWholeNumbersOnlyWithOneDrawEach) {
  struct Case {
    int columns, left, right, groups;
    bool lastColumnBlank;
  };
  const Case cases[] = {
      {80, 42, 79, 13, false},  // W = 38
      {80, 2, 40, 13, true},    // W = 39
      {80, 2, 79, 26, true},    // W = 78
      {82, 2, 41, 13, true},    // W = 40
      {81, 42, 80, 13, true},   // W = 39 on 81 columns
      {84, 2, 42, 14, false},   // W = 41
      {88, 2, 44, 14, true},    // W = 43
      {255, 2, 254, 84, true},  // W = 253
      {40, 2, 20, 6, true},     // W = 19, the left panel on 40 columns
      {40, 22, 39, 6, true},    // W = 18, the right panel: its last cell a gap
      {41, 22, 40, 6, true},    // W = 19 on 41 columns
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right - c.left + 1);
    SetScreen(c.columns, 10);
    state.panels.panelCount = 0;
    DrawFrame();
    const Panel& panel = AddPanel(c.left, c.right, 2, 7);
    console.SetColour(14, 1);
    for (int row = 2; row <= 7; ++row) {
      console.MoveTo(row, panel.left);
      console.WriteRepeated(' ', panel.Width());
    }
    for (int i = 0; i < 6 * c.groups; ++i) QueueInt(255, i % 255 + 1);
    Queue({0.5f});  // left for whatever comes next
    FillHexDump(state, console, 1, panel.Width());
    EXPECT_EQ(device.PendingDraws(), 1u);
    device.Random();  // the one left over
    int i = 0;
    for (int row = 2; row <= 7; ++row) {
      for (int k = 0; k < c.groups; ++k, ++i) {
        const int column = panel.left + 3 * k;
        ASSERT_EQ(Text(row, column, column + 1), HexByte(i % 255 + 1)) << row << "," << column;
        if (column + 2 <= panel.right) {
          ASSERT_EQ(console.CharAt(row, column + 2), ' ') << row << "," << column;
        }
      }
      EXPECT_EQ(console.CharAt(row, panel.right) == ' ', c.lastColumnBlank) << row;
    }
    EXPECT_EQ(DamagedFrameCells(), 0);
  }
}

// The step's group is drawn from 1 to (W - 3) / 3: never group 0, and in a
// width-38 panel never the last group either.
TEST_F(HexShadeTest, HexDumpStepReplacesOneNumberOfGroupsOneToGroups) {
  const int stepGroups[] = {11, 12, 25};
  for (int i = 0; i < 3; ++i) {
    const Interior& interior = kInteriors[i];
    SCOPED_TRACE(interior.right - interior.left + 1);
    state.panels.panelCount = 0;
    const Panel& panel = AddPanel(interior.left, interior.right, 9, 14);
    for (const float groupDraw : {0.0f, 0.99999f}) {
      console.ClearScreen();
      QueueInt(6, 6);  // last row
      Queue({groupDraw, groupDraw});
      StepHexDump(state, console, 1, panel.Width());
      EXPECT_EQ(device.PendingDraws(), 0u);
      const int group = groupDraw == 0.0f ? 1 : stepGroups[i];
      const int column = panel.left + 3 * group;
      EXPECT_EQ(Text(14, column, column + 1), groupDraw == 0.0f ? "01" : "FF");
      EXPECT_EQ(Text(14, 1, 80),
                std::string(column - 1, ' ') + Text(14, column, column + 1) + std::string(80 - column - 1, ' '));
    }
  }
}

// After each cell a draw of 10 or less starts a new run; the run goes on
// from the end of one row into the next.
TEST_F(HexShadeTest, ShadeFillCoversEveryCellInRunsThatCarryAcrossRows) {
  const Panel& panel = AddPanel(42, 79, 2, 7);
  const int changeAfter = 30;  // cells into the first row
  QueueInt(5, 5);              // character 8
  for (int cell = 1; cell <= 38 * 6; ++cell) {
    QueueInt(100, cell == changeAfter ? 10 : 11);
    if (cell == changeAfter) QueueInt(5, 2);  // character 176
  }
  FillShade(state, console, 1, panel.Width());
  EXPECT_EQ(device.PendingDraws(), 0u);
  for (int row = 2; row <= 7; ++row) {
    for (int column = 42; column <= 79; ++column) {
      const bool firstRun = row == 2 && column < 42 + changeAfter;
      ASSERT_EQ(console.CharAt(row, column), firstRun ? 8 : 176) << row << "," << column;
    }
  }
}

TEST_F(HexShadeTest, ShadeStepDrawsRowThenColumnThenCharacter) {
  const Panel& panel = AddPanel(2, 79, 9, 14);
  struct Case {
    int row, column, character, code;
  };
  const Case cases[] = {{1, 1, 1, 219}, {6, 78, 5, 8}, {3, 17, 4, 178}, {5, 2, 3, 177}};
  for (const Case& c : cases) {
    console.ClearScreen();
    QueueInt(6, c.row);
    QueueInt(78, c.column);
    QueueInt(5, c.character);
    StepShade(state, console, 1, panel.Width());
    EXPECT_EQ(device.PendingDraws(), 0u);
    const int row = 8 + c.row;
    const int column = 1 + c.column;
    EXPECT_EQ(console.CharAt(row, column), c.code);
    EXPECT_EQ(console.CharAt(row, column - 1), ' ');  // code 8 is a glyph, not a backspace
    EXPECT_EQ(console.CharAt(row, column + 1), ' ');
  }
}

}  // namespace
}  // namespace whirligo
