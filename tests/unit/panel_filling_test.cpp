#include "panels/panel_filling.h"

#include <gtest/gtest.h>

#include <utility>

#include "panel_fixture.h"
#include "panels/progress_panels.h"

namespace whirligo {
namespace {

using PanelFillingTest = PanelFixture;

TEST_F(PanelFillingTest, KindDrawFollowsTheRangesOfTheKindTable) {
  struct Case {
    int r;
    PanelKind kind;
  };
  const Case cases[] = {
      {1, PanelKind::Snake},     {5, PanelKind::Snake},     {6, PanelKind::Bouncer},  {10, PanelKind::Bouncer},
      {11, PanelKind::Progress}, {30, PanelKind::Progress}, {31, PanelKind::Bars},    {61, PanelKind::Bars},
      {62, PanelKind::Percent},  {75, PanelKind::Percent},  {76, PanelKind::HexDump}, {90, PanelKind::HexDump},
      {91, PanelKind::Shade},    {100, PanelKind::Shade},
  };
  Panel& panel = AddPanel(2, 79, 2, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    panel.kind = PanelKind::None;
    panel.needsFill = true;
    QueueInt(100, c.r);  // the kind's own fill draws from the generator
    FillPendingPanels(state, console);
    EXPECT_EQ(panel.kind, c.kind);
    EXPECT_FALSE(panel.needsFill);
  }
}

// A run that shows fewer kinds draws from their rows alone, over the sum of
// their shares, in the table's order: bars (31) before hexdump (15).
TEST_F(PanelFillingTest, AKindSetDrawsOverItsOwnSharesInTheTablesOrder) {
  struct Case {
    KindSet kinds;
    int total;
    int r;
    PanelKind kind;
  };
  const KindSet barsHex = KindBit(PanelKind::Bars) | KindBit(PanelKind::HexDump);
  const KindSet snakeShade = KindBit(PanelKind::Snake) | KindBit(PanelKind::Shade);
  const Case cases[] = {
      {barsHex, 46, 1, PanelKind::Bars},
      {barsHex, 46, 31, PanelKind::Bars},
      {barsHex, 46, 32, PanelKind::HexDump},
      {barsHex, 46, 46, PanelKind::HexDump},
      {snakeShade, 15, 5, PanelKind::Snake},
      {snakeShade, 15, 6, PanelKind::Shade},
      {KindBit(PanelKind::Bouncer), 5, 1, PanelKind::Bouncer},
      {KindBit(PanelKind::Bouncer), 5, 5, PanelKind::Bouncer},
  };
  Panel& panel = AddPanel(2, 79, 2, 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    state.kinds = c.kinds;
    EXPECT_EQ(KindDrawTotal(c.kinds), c.total);
    panel.kind = PanelKind::None;
    panel.needsFill = true;
    QueueInt(c.total, c.r);
    FillPendingPanels(state, console);
    EXPECT_EQ(panel.kind, c.kind);
  }
  EXPECT_EQ(KindDrawTotal(kEveryKind), 100);
}

// Progress lasts only in a run that shows it: without it a Progress slot
// draws a kind like any other.
TEST_F(PanelFillingTest, ProgressLastsOnlyWhileTheRunShowsIt) {
  Panel& panel = AddPanel(2, 79, 2, 7);
  panel.kind = PanelKind::Progress;
  state.kinds = KindBit(PanelKind::Progress) | KindBit(PanelKind::Shade);
  QueueVerb(1);
  QueueNoun(1);
  const auto callsBefore = device.RandomCalls();
  FillPendingPanels(state, console);
  EXPECT_EQ(panel.kind, PanelKind::Progress);
  EXPECT_EQ(device.RandomCalls() - callsBefore, 4u);  // verb, noun's two, increment: no kind draw

  state.kinds = KindBit(PanelKind::Shade) | KindBit(PanelKind::Bars);
  panel.needsFill = true;
  QueueInt(41, 41);
  FillPendingPanels(state, console);
  EXPECT_EQ(panel.kind, PanelKind::Shade);
}

// No kind is drawn for a Progress slot: the first draw goes to its label.
TEST_F(PanelFillingTest, ProgressSlotIsRefilledAsProgressWithoutAKindDraw) {
  Panel& panel = AddPanel(2, 79, 2, 7);
  panel.kind = PanelKind::Progress;
  struct Refill {
    int left, right, top, bottom, verb, noun;
  };
  // Marked as by Enter, then given another size and place as by a layout.
  const Refill refills[] = {{2, 79, 2, 7, 1, 10}, {42, 79, 9, 20, 11, 2}};
  for (const Refill& refill : refills) {
    panel.left = static_cast<std::int16_t>(refill.left);
    panel.right = static_cast<std::int16_t>(refill.right);
    panel.top = static_cast<std::int16_t>(refill.top);
    panel.bottom = static_cast<std::int16_t>(refill.bottom);
    panel.needsFill = true;
    QueueVerb(refill.verb);
    QueueNoun(refill.noun);
    QueueInt(1000, 4);
    const auto callsBefore = device.RandomCalls();
    FillPendingPanels(state, console);
    EXPECT_EQ(device.RandomCalls() - callsBefore, 4u);
    EXPECT_EQ(panel.kind, PanelKind::Progress);
    const std::string label = Verb(refill.verb) + " " + Noun(refill.noun);
    const int row = MiddleRow(panel);
    EXPECT_EQ(Text(row, refill.left, refill.left + static_cast<int>(label.size()) - 1), label);
    EXPECT_EQ(ProgressOf(panel).increment, 0.25f);
  }
}

// With the kinds mixed a Progress slot draws its kind as every other slot
// does, and the draw may give Progress again; from the kinds the run shows.
TEST_F(PanelFillingTest, MixedKindsDrawAKindForAProgressSlotToo) {
  state.mix = true;
  Panel& panel = AddPanel(2, 79, 2, 7);
  for (const auto& [r, kind] : {std::pair{31, PanelKind::Bars}, std::pair{11, PanelKind::Progress},
                                std::pair{11, PanelKind::Progress}, std::pair{91, PanelKind::Shade}}) {
    SCOPED_TRACE(r);
    panel.needsFill = true;
    const PanelKind before = panel.kind;
    QueueInt(100, r);
    FillPendingPanels(state, console);
    EXPECT_EQ(panel.kind, kind) << "after " << static_cast<int>(before);
  }
  // With fewer kinds shown, the draw is over theirs (Progress 20, Shade 10).
  state.kinds = KindBit(PanelKind::Progress) | KindBit(PanelKind::Shade);
  for (const auto& [r, kind] : {std::pair{20, PanelKind::Progress}, std::pair{21, PanelKind::Shade}}) {
    SCOPED_TRACE(r);
    panel.kind = PanelKind::Progress;
    panel.needsFill = true;
    QueueInt(30, r);
    FillPendingPanels(state, console);
    EXPECT_EQ(panel.kind, kind);
  }
}

// Snake and Bouncer fills draw nothing, so their interiors show the blanking
// alone; the Progress label over an old picture shows that the blanking
// comes first.
TEST_F(PanelFillingTest, FillPassBlanksMarkedInteriorsInPanelOrderAndLeavesTheRestAlone) {
  DrawFrame();
  Panel& first = AddPanel(2, 40, 2, 7, 10);
  Panel& second = AddPanel(42, 79, 2, 7, 12);
  Panel& third = AddPanel(2, 79, 9, 14, 15);
  Panel& fourth = AddPanel(2, 79, 16, 24, 11);
  third.kind = PanelKind::Progress;
  fourth.needsFill = false;
  state.backColour = 5;
  QueueInt(100, 1);  // Snake, then its direction
  Queue({DrawFor(3, 3), DrawFor(3, 2)});
  QueueInt(100, 6);  // Bouncer, then its direction
  Queue({DrawFor(3, 1), DrawFor(3, 1)});
  QueueVerb(1);
  QueueNoun(10);
  QueueInt(1000, 500);
  FillPendingPanels(state, console);

  EXPECT_EQ(device.PendingDraws(), 0u);
  EXPECT_EQ(first.kind, PanelKind::Snake);
  EXPECT_EQ(second.kind, PanelKind::Bouncer);
  EXPECT_EQ(third.kind, PanelKind::Progress);
  EXPECT_EQ(fourth.kind, PanelKind::None);
  for (const Panel* panel : {&first, &second, &third, &fourth}) EXPECT_FALSE(panel->needsFill);

  for (const Panel* panel : {&first, &second}) {
    for (int row = panel->top; row <= panel->bottom; ++row) {
      for (int column = panel->left; column <= panel->right; ++column) {
        const Cell& cell = console.Grid().at(row, column);
        ASSERT_EQ(cell, (Cell{32, static_cast<std::uint8_t>(panel->colour), 5})) << row << "," << column;
      }
    }
  }
  const std::string label = Verb(1) + " " + Noun(10);
  const int middle = MiddleRow(third);
  for (int row = third.top; row <= third.bottom; ++row) {
    const std::string expected = row == middle ? label + std::string(78 - label.size(), ' ') : std::string(78, ' ');
    EXPECT_EQ(Text(row, 2, 79), expected) << row;
  }
  EXPECT_EQ(console.Grid().at(middle, 2), (Cell{static_cast<std::uint8_t>(label[0]), 15, 5}));
  EXPECT_EQ(Text(20, 2, 79), std::string(78, static_cast<char>(kFrameChar)));  // not marked
  EXPECT_EQ(DamagedFrameCells(), 0);
}

TEST_F(PanelFillingTest, StepGoesToTheDrawnPanelInItsColour) {
  AddPanel(2, 40, 2, 7, 10).kind = PanelKind::Shade;
  AddPanel(42, 79, 2, 7, 12).kind = PanelKind::Shade;
  state.backColour = 3;
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    const Panel& panel = state.panels.panel(p);
    console.SetColour(15, 0);
    QueueInt(2, p);
    QueueInt(6, 1);   // top row
    QueueInt(38, 1);  // first column
    QueueInt(5, 1);   // block
    StepRandomPanel(state, console);
    EXPECT_EQ(device.PendingDraws(), 0u);
    EXPECT_EQ(console.Grid().at(panel.top, panel.left), (Cell{219, static_cast<std::uint8_t>(panel.colour), 3}));
  }
}

}  // namespace
}  // namespace whirligo
