// The kind registry as the fill pass and the step use it: every kind finds
// its own row, a panel with no kind yet is stepped by doing nothing, and a
// value that is no kind stops the program instead of being skipped.
#include "panels/panel_kinds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "panel_fixture.h"
#include "panels/panel_filling.h"

namespace whirligo {
namespace {

class PanelKindsTest : public PanelFixture {};

TEST_F(PanelKindsTest, EveryKindFindsItsOwnRow) {
  for (const PanelKindRow& row : kPanelKinds) {
    SCOPED_TRACE(row.name);
    const PanelKindRow& found = KindRow(row.kind);
    EXPECT_EQ(found.kind, row.kind);
    EXPECT_EQ(found.fill, row.fill);
    EXPECT_EQ(found.step, row.step);
  }
}

// The ranges of the kind draw, as the shares make them: printed, so that a
// new share shows what it takes from which kind.
TEST_F(PanelKindsTest, TheSharesMakeTheRangesOfTheKindDraw) {
  const std::vector<std::pair<PanelKind, DrawRange>> expected = {
      {PanelKind::Snake, {1, 5}},    {PanelKind::Bouncer, {6, 10}},  {PanelKind::Progress, {11, 30}},
      {PanelKind::Bars, {31, 61}},   {PanelKind::Percent, {62, 75}}, {PanelKind::HexDump, {76, 90}},
      {PanelKind::Shade, {91, 100}},
  };
  ASSERT_EQ(expected.size(), kPanelKinds.size());
  int next = 1;
  for (const PanelKindRow& row : kPanelKinds) {
    const DrawRange range = KindDrawRange(row.kind);
    std::printf("%-8s %3d to %3d\n", std::string(row.name).c_str(), range.first, range.last);
    EXPECT_EQ(range.first, next) << row.name;
    next = range.last + 1;
    for (int r : {range.first, range.last}) EXPECT_EQ(KindForDraw(r), row.kind) << "r = " << r;
  }
  EXPECT_EQ(next, 101);
  for (const auto& [kind, range] : expected) {
    EXPECT_EQ(KindDrawRange(kind), range) << KindName(kind);
  }
  EXPECT_EQ(KindDrawRange(PanelKind::None), DrawRange{});
}

TEST_F(PanelKindsTest, EveryKindIsNamedByItsRow) {
  for (const PanelKindRow& row : kPanelKinds) EXPECT_EQ(KindName(row.kind), row.name);
  EXPECT_EQ(KindName(PanelKind::None), "None");
  EXPECT_EQ(KindName(PanelKind::End), "");
  EXPECT_EQ(testing::PrintToString(PanelKind::HexDump), "HexDump");
  EXPECT_EQ(testing::PrintToString(static_cast<PanelKind>(99)), "PanelKind(99)");
}

TEST_F(PanelKindsTest, APanelNotFilledYetIsSteppedByDoingNothing) {
  AddPanel(2, 79, 2, 7).needsFill = false;
  DrawFrame();
  QueueInt(1, 1);  // the panel to step, and nothing more
  StepRandomPanel(state, console);
  EXPECT_EQ(device.PendingDraws(), 0u);
  EXPECT_EQ(device.RandomCalls(), 1u);
  for (int row = 1; row <= state.screenLines; ++row) {
    ASSERT_EQ(Text(row, 1, kColumns), std::string(kColumns, static_cast<char>(kFrameChar))) << row;
  }
}

TEST_F(PanelKindsTest, AValueThatIsNoKindStopsTheProgram) {
  EXPECT_DEATH(KindRow(PanelKind::None), "panel kind None has no operations");
  EXPECT_DEATH(KindRow(PanelKind::End), "has no operations");
  Panel& panel = AddPanel(2, 79, 2, 7);
  panel.needsFill = false;
  panel.kind = static_cast<PanelKind>(99);
  QueueInt(1, 1);
  EXPECT_DEATH(StepRandomPanel(state, console), "panel kind 99 has no operations");
}

}  // namespace
}  // namespace whirligo
