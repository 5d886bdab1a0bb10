#include "panels/progress_panels.h"

#include <gtest/gtest.h>

#include <variant>

#include "panel_fixture.h"

namespace whirligo {
namespace {

const char kBar = static_cast<char>(kProgressChar);

class ProgressTest : public PanelFixture {
 protected:
  // "Indexing RAM", then the increment draw r.
  void FillWithRate(int r) {
    QueueVerb(1);
    QueueNoun(10);
    QueueInt(1000, r);
    FillProgress(state, console, 1, state.panels.panel(1).Width());
  }
  void Step() { StepProgress(state, console, 1, state.panels.panel(1).Width()); }

  int BarLength(int row, int from) const {
    int length = 0;
    while (from + length <= kColumns && console.CharAt(row, from + length) == kProgressChar) ++length;
    return length;
  }
};

TEST_F(ProgressTest, MiddleRowRoundsHalvesToEven) {
  struct Case {
    int top, bottom, middle;
  };
  for (const Case c : {Case{2, 7, 4}, Case{9, 14, 12}, Case{3, 8, 6}, Case{2, 8, 5}, Case{16, 24, 20}}) {
    state.panels.panelCount = 0;
    AddPanel(2, 79, c.top, c.bottom);
    console.ClearScreen();
    FillWithRate(10);
    EXPECT_EQ(Text(c.middle, 2, 13), "Indexing RAM") << c.top << "-" << c.bottom;
  }
}

TEST_F(ProgressTest, FillStoresBarColumnZeroProgressAndTheIncrement) {
  const Panel& panel = AddPanel(42, 79, 9, 14);
  FillWithRate(7);
  EXPECT_EQ(device.PendingDraws(), 0u);
  ASSERT_TRUE(RecordIf<ProgressState>(panel.state) != nullptr);
  const ProgressState progress = ProgressOf(panel);
  EXPECT_EQ(progress.barColumn, 42 + 12 + 1);
  EXPECT_EQ(progress.progress, 0.0f);
  EXPECT_EQ(progress.increment, 1.0f / 7.0f);
  EXPECT_EQ(Text(12, 42, 79), "Indexing RAM" + std::string(26, ' '));
}

// The first step's bar is room x increment, halves to even, at least 1 cell.
TEST_F(ProgressTest, FirstStepDrawsRoomTimesIncrementCellsOrCompletes) {
  struct Case {
    int verb, adjective, noun;  // adjective 0: a noun alone
    int r, room, length;        // length 0: complete, nothing drawn
  };
  const Case cases[] = {
      {18, 13, 3, 2, 5, 2},    // "Defragmenting Secondary Overflow": 2.5 -> 2
      {18, 5, 4, 2, 7, 4},     // "Defragmenting External Opcodes": 3.5 -> 4
      {1, 0, 10, 2, 25, 12},   // "Indexing RAM": 12.5 -> 12
      {11, 0, 10, 2, 27, 14},  // "Timing RAM": 13.5 -> 14
      {1, 0, 10, 1000, 25, 1}, {1, 0, 10, 1, 25, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    state.panels.panelCount = 0;
    Panel& panel = AddPanel(42, 79, 2, 7);
    panel.needsFill = false;
    DrawFrame();
    console.SetColour(14, 1);
    for (int row = 2; row <= 7; ++row) {
      console.MoveTo(row, 42);
      console.WriteRepeated(' ', 38);
    }
    QueueVerb(c.verb);
    if (c.adjective == 0) {
      QueueNoun(c.noun);
    } else {
      QueueAdjectiveNoun(c.adjective, c.noun);
    }
    QueueInt(1000, c.r);
    FillProgress(state, console, 1, 38);
    const int barColumn = ProgressOf(panel).barColumn;
    ASSERT_EQ(42 + 38 - barColumn, c.room);
    Step();
    EXPECT_EQ(device.PendingDraws(), 0u);
    EXPECT_EQ(panel.needsFill, c.length == 0);
    EXPECT_EQ(Text(4, barColumn - 1, 79), " " + std::string(c.length, kBar) + std::string(c.room - c.length, ' '));
    EXPECT_EQ(ProgressOf(panel).progress, 1.0f / static_cast<float>(c.r));
    if (c.r == 2) {
      Step();
      EXPECT_TRUE(panel.needsFill);
      EXPECT_EQ(BarLength(4, barColumn), c.length);  // nothing drawn on completion
    }
    EXPECT_EQ(DamagedFrameCells(), 0);
  }
}

// The 32-bit sum decides the step of completion: step r for some rates,
// step r + 1 for others, with a full bar on step r.
TEST_F(ProgressTest, ActivitiesCompleteOnStepROrStepRPlusOneBySinglePrecisionSums) {
  const Panel& panel = AddPanel(2, 79, 2, 7);
  DrawFrame();
  int onStepR = 0;
  int onStepRPlusOne = 0;
  std::vector<int> late;
  for (int r = 1; r <= 1000; ++r) {
    Panel& mutablePanel = state.panels.panel(1);
    mutablePanel.needsFill = false;
    console.SetColour(14, 1);
    console.MoveTo(4, 2);
    console.WriteRepeated(' ', 78);
    FillWithRate(r);
    ASSERT_EQ(ProgressOf(panel).increment, 1.0f / static_cast<float>(r));
    const int barColumn = ProgressOf(panel).barColumn;
    const int room = 80 - barColumn;
    int steps = 0;
    int shown = 0;
    while (!panel.needsFill && steps <= r + 1) {
      Step();
      ++steps;
      if (panel.needsFill) break;
      const int length = BarLength(4, barColumn);
      ASSERT_GE(length, std::max(shown, 1)) << r << " step " << steps;
      ASSERT_LE(length, room);
      shown = length;
    }
    ASSERT_EQ(console.CharAt(4, 80), kFrameChar);
    if (steps == r) {
      ++onStepR;
    } else {
      ASSERT_EQ(steps, r + 1) << r;
      ++onStepRPlusOne;
      late.push_back(r);
      EXPECT_EQ(shown, room) << r;  // just short of completion: the whole room
    }
  }
  EXPECT_EQ(onStepR, 490);
  EXPECT_EQ(onStepRPlusOne, 510);
  for (int r : {12, 19}) EXPECT_NE(std::find(late.begin(), late.end(), r), late.end()) << r;
  for (int r : {1, 2, 3, 10}) EXPECT_EQ(std::find(late.begin(), late.end(), r), late.end()) << r;
}

// The right panel of a split band on the narrowest screen, 18 columns wide,
// in a frame: a label is cut so that the bar keeps at least 3 cells, without
// a blank left at its end, and a bar just short of completion ends at the
// panel's edge.
TEST_F(ProgressTest, OnANarrowPanelTheLabelIsCutSoThatTheBarKeepsThreeCells) {
  SetScreen(40, 10);
  struct Case {
    int verb, adjective, noun;  // adjective 0: a noun alone
    std::string label;
    int room;
  };
  const Case cases[] = {
      {1, 0, 10, "Indexing RAM", 5},    // fits
      {18, 13, 3, "Defragmenting", 4},  // cut at the blank after the verb
      {1, 13, 3, "Indexing Secon", 3},  // cut in a word
      {18, 0, 10, "Defragmenting", 4},  // "Defragmenting RAM" cut
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state.panels.panelCount = 0;
    Panel& panel = AddPanel(22, 39, 2, 7);
    panel.needsFill = false;
    DrawFrame();
    console.SetColour(14, 1);
    for (int row = 2; row <= 7; ++row) {
      console.MoveTo(row, 22);
      console.WriteRepeated(' ', 18);
    }
    QueueVerb(c.verb);
    if (c.adjective == 0) {
      QueueNoun(c.noun);
    } else {
      QueueAdjectiveNoun(c.adjective, c.noun);
    }
    QueueInt(1000, 12);
    FillProgress(state, console, 1, 18);
    EXPECT_EQ(ProgressOf(panel).barColumn, 22 + static_cast<int>(c.label.size()) + 1);
    for (int step = 1; step <= 12; ++step) Step();
    EXPECT_FALSE(panel.needsFill);
    EXPECT_EQ(device.PendingDraws(), 0u);
    const std::string shown = c.label + " " + std::string(c.room, kBar);
    EXPECT_EQ(Text(4, 22, 39), shown + std::string(18 - shown.size(), ' '));
    EXPECT_EQ(DamagedFrameCells(), 0);
  }
}

}  // namespace
}  // namespace whirligo
