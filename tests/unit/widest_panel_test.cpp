// The kinds whose pictures reach the interior's right edge, on the widest
// panel (253 columns, 2 to 254) at the foot of the tallest screen (rows 236
// to 254, the tallest band): they reach column 254 and row 254 and go no
// further.
#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "panels/bar_percent_panels.h"
#include "panels/progress_panels.h"
#include "panels/snake_bouncer_panels.h"

namespace whirligo {
namespace {

class WidestPanelTest : public PanelFixture {
 protected:
  WidestPanelTest() {
    SetScreen(255, 255);
    DrawFrame();
    AddPanel(2, 254, 236, 254);
    console.SetColour(14, 1);
    for (int row = 236; row <= 254; ++row) {
      console.MoveTo(row, 2);
      console.WriteRepeated(' ', 253);
    }
  }

  Panel& panel() { return state.panels.panel(1); }
};

TEST_F(WidestPanelTest, LongestBarsEndInTheLastColumnOnEveryRow) {
  for (int row = 236; row <= 254; ++row) QueueNoun(1);
  const int room = 253 - static_cast<int>(Noun(1).size()) - 1;
  for (int row = 236; row <= 254; ++row) Queue({0.99999f});  // the longest bar
  QueueInt(2, 2);
  FillBars(state, console, 1, 253);
  EXPECT_EQ(device.PendingDraws(), 0u);
  for (int row = 236; row <= 254; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(state.panels.rowValue(1, row), room);
    EXPECT_EQ(console.CharAt(row, 254), kBarChar);
    EXPECT_EQ(console.CharAt(row, 254 - room), ' ');
  }
  // A step at the limit wipes and redraws the bar at the same length.
  QueueInt(19, 19);
  QueueInt(10, 2);
  StepBars(state, console, 1, 253);
  EXPECT_EQ(state.panels.rowValue(1, 254), room);
  EXPECT_EQ(console.CharAt(254, 254), kBarChar);
  EXPECT_EQ(DamagedFrameCells(), 0);
}

TEST_F(WidestPanelTest, AProgressBarJustShortOfCompletionFillsToTheLastColumn) {
  QueueVerb(1);
  QueueNoun(1);
  QueueInt(1000, 1000);
  FillProgress(state, console, 1, 253);
  ProgressState& progress = ProgressOf(panel());
  EXPECT_EQ(MiddleRow(panel()), 245);
  EXPECT_EQ(progress.barColumn, 2 + static_cast<int>((Verb(1) + " " + Noun(1)).size()) + 1);
  progress.progress = 0.998f;
  panel().needsFill = false;
  StepProgress(state, console, 1, 253);
  EXPECT_FALSE(panel().needsFill);
  for (int column = progress.barColumn; column <= 254; ++column) ASSERT_EQ(console.CharAt(245, column), kProgressChar);
  EXPECT_EQ(DamagedFrameCells(), 0);
}

// A block in the bottom-right corner cell (254, 254) moving on down and
// right takes a new direction inside.
TEST_F(WidestPanelTest, ABlockInTheFarCornerStaysInside) {
  FillBouncer(state, console, 1, 253);
  SetRecord(panel().state, BouncerState{Spot{254, 254}});
  panel().dx = 1;
  panel().dy = 1;
  Queue({DrawFor(3, 3), DrawFor(3, 2), DrawFor(3, 1), DrawFor(3, 1)});  // (+1, 0) leads out, (-1, -1) in
  StepBouncer(state, console, 1, 253);
  EXPECT_EQ(device.PendingDraws(), 0u);
  EXPECT_EQ(panel().dx, -1);
  EXPECT_EQ(panel().dy, -1);
  EXPECT_EQ(BouncerOf(panel()).block.x, 253);
  EXPECT_EQ(BouncerOf(panel()).block.y, 253);
  EXPECT_EQ(console.CharAt(253, 253), kBlockChar);
  EXPECT_EQ(DamagedFrameCells(), 0);
}

}  // namespace
}  // namespace whirligo
