#include "panels/bar_percent_panels.h"

#include <gtest/gtest.h>

#include "panel_fixture.h"

namespace whirligo {
namespace {

const char kBar = static_cast<char>(kBarChar);

class BarPercentTest : public PanelFixture {
 protected:
  BarPercentTest() : panel(AddPanel(2, 40, 2, 7)) {}  // W = 39, six rows

  // Labels of widths 3, 20, 5, 8, 3, 10: the second is the widest.
  std::vector<std::string> QueueLabels() {
    QueueNoun(10);
    QueueAdjectiveNoun(13, 6);
    QueueNoun(2);
    QueueNoun(3);
    QueueNoun(10);
    QueueNoun(7);
    return {Noun(10), Adjective(13) + " " + Noun(6), Noun(2), Noun(3), Noun(10), Noun(7)};
  }

  // Something to be wiped from the reading column to the right edge.
  void Scribble(int row) {
    console.MoveTo(row, panel.left + panel.labelWidth + 1);
    console.WriteRepeated('x', panel.right - panel.left - panel.labelWidth);
  }

  Panel& panel;
};

TEST_F(BarPercentTest, BarsFillAlignsReadingsAfterTheWidestLabelWithLengthsFromOneToRoom) {
  for (int driftDraw : {1, 2}) {
    SCOPED_TRACE(driftDraw);
    const std::vector<std::string> labels = QueueLabels();
    ASSERT_EQ(labels[1].size(), 20u);
    const int room = 39 - 20 - 1;
    const int lengths[] = {1, room, 5, 9, room, 1};
    for (int v : lengths) QueueInt(room, v);
    QueueInt(2, driftDraw);
    console.ClearScreen();
    FillBars(state, console, 1, 39);

    EXPECT_EQ(device.PendingDraws(), 0u);
    EXPECT_EQ(panel.labelWidth, 20);
    EXPECT_EQ(panel.drift, driftDraw == 1 ? -1 : 1);
    for (int i = 0; i < 6; ++i) {
      const int row = 2 + i;
      const std::string expected = labels[i] + std::string(21 - labels[i].size(), ' ') + std::string(lengths[i], kBar) +
                                   std::string(room - lengths[i], ' ');
      EXPECT_EQ(Text(row, 2, 40), expected) << row;
      EXPECT_EQ(state.panels.rowValue(1, row), lengths[i]);
    }
  }
}

TEST_F(BarPercentTest, BarsStepRedrawsTheDriftBeforeMovingAndRestsAtTheLimits) {
  panel.kind = PanelKind::Bars;
  panel.labelWidth = 12;
  const int room = 39 - 12 - 1;
  struct Case {
    const char* name;
    int length, drift;
    std::vector<int> driftDraws;  // RandomInt(10), then RandomInt(2) when it gave 1
    int newLength, newDrift;
  };
  const Case cases[] = {
      {"moves with the drift", 5, 1, {2}, 6, 1},
      {"redrawn to -1, moves down at once", 5, 1, {1, 1}, 4, -1},
      {"redrawn to +1, moves up at once", 5, -1, {1, 2}, 6, 1},
      {"rests at room", room, 1, {2}, room, 1},
      {"rests at 1", 1, -1, {2}, 1, -1},
      {"redrawn to -1 at room leaves it", room, 1, {1, 1}, room - 1, -1},
      {"redrawn to +1 at room still rests", room, 1, {1, 2}, room, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int row = 5;
    state.panels.rowValue(1, row) = static_cast<std::int16_t>(c.length);
    panel.drift = static_cast<std::int16_t>(c.drift);
    Scribble(row);
    QueueInt(6, row - panel.top + 1);
    QueueInt(10, c.driftDraws[0]);
    if (c.driftDraws.size() > 1) QueueInt(2, c.driftDraws[1]);
    StepBars(state, console, 1, 39);
    EXPECT_EQ(device.PendingDraws(), 0u);
    EXPECT_EQ(state.panels.rowValue(1, row), c.newLength);
    EXPECT_EQ(panel.drift, c.newDrift);
    EXPECT_EQ(Text(row, 14, 40), " " + std::string(c.newLength, kBar) + std::string(room - c.newLength, ' '));
  }
}

TEST_F(BarPercentTest, PercentFillWritesEveryReadingAtTheCommonColumn) {
  const std::vector<std::string> labels = QueueLabels();
  const int values[] = {57, 100, 1, 7, 42, 99};
  for (int v : values) QueueInt(100, v);
  FillPercent(state, console, 1, 39);
  EXPECT_EQ(device.PendingDraws(), 0u);
  EXPECT_EQ(panel.labelWidth, 20);
  for (int i = 0; i < 6; ++i) {
    const std::string reading = " " + std::to_string(values[i]) + " %";
    const std::string expected = labels[i] + std::string(21 - labels[i].size(), ' ') + reading;
    EXPECT_EQ(Text(2 + i, 2, 40), expected + std::string(39 - expected.size(), ' '));
  }
}

TEST_F(BarPercentTest, PercentStepLeavesNothingStaleAfterAShorterReading) {
  panel.kind = PanelKind::Percent;
  panel.labelWidth = 8;
  const int row = 6;
  console.MoveTo(row, 2);
  console.Write(std::string(39, 'L'));  // label block and everything past it
  QueueInt(6, 5);
  QueueInt(100, 100);
  StepPercent(state, console, 1, 39);
  EXPECT_EQ(Text(row, 2, 40), std::string(8, 'L') + "  100 %   " + std::string(21, 'L'));
  QueueInt(6, 5);
  QueueInt(100, 7);
  StepPercent(state, console, 1, 39);
  EXPECT_EQ(Text(row, 2, 40), std::string(8, 'L') + "  7 %     " + std::string(21, 'L'));
  EXPECT_EQ(device.PendingDraws(), 0u);
}

// The right panel of a split band on the narrowest screen, 18 columns wide,
// in a frame: a label is cut to 11 cells so that the gap and " 100 %" fit,
// and nothing reaches the frame.
TEST_F(BarPercentTest, OnANarrowPanelLabelsAreCutSoThatEveryReadingFits) {
  SetScreen(40, 10);
  panel.left = 22;
  panel.right = 39;
  const int width = 18;
  const auto blank = [&] {
    DrawFrame();
    for (int row = panel.top; row <= panel.bottom; ++row) {
      console.MoveTo(row, panel.left);
      console.WriteRepeated(' ', width);
    }
  };
  const auto cut = [](const std::string& label) { return label.substr(0, 11); };

  blank();
  std::vector<std::string> labels = QueueLabels();
  const int room = width - 11 - 1;
  const int lengths[] = {1, room, 2, 3, room, 4};
  for (int v : lengths) QueueInt(room, v);
  QueueInt(2, 2);
  FillBars(state, console, 1, width);
  EXPECT_EQ(device.PendingDraws(), 0u);
  EXPECT_EQ(panel.labelWidth, 11);
  for (int i = 0; i < 6; ++i) {
    const std::string label = cut(labels[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Text(2 + i, 22, 39), label + std::string(12 - label.size(), ' ') + std::string(lengths[i], kBar) +
                                       std::string(room - lengths[i], ' '));
  }
  EXPECT_EQ(DamagedFrameCells(), 0);
  for (int step = 0; step < 50; ++step) {
    QueueInt(6, 1 + step % 6);
    QueueInt(10, 2);
    StepBars(state, console, 1, width);
  }
  EXPECT_EQ(DamagedFrameCells(), 0);

  blank();
  labels = QueueLabels();
  for (int i = 0; i < 6; ++i) QueueInt(100, 100);
  FillPercent(state, console, 1, width);
  EXPECT_EQ(panel.labelWidth, 11);
  for (int i = 0; i < 6; ++i) {
    const std::string label = cut(labels[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Text(2 + i, 22, 39), label + std::string(12 - label.size(), ' ') + " 100 %");
  }
  QueueInt(6, 2);
  QueueInt(100, 7);
  StepPercent(state, console, 1, width);
  EXPECT_EQ(Text(3, 22, 39), cut(labels[1]) + "  7 %  ");
  EXPECT_EQ(device.PendingDraws(), 0u);
  EXPECT_EQ(DamagedFrameCells(), 0);
}

}  // namespace
}  // namespace whirligo
