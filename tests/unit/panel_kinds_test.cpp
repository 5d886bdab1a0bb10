// The kind registry as the fill pass and the step use it: every kind finds
// its own row, a panel with no kind yet is stepped by doing nothing, and a
// value that is no kind stops the program instead of being skipped.
#include "panels/panel_kinds.h"

#include <gtest/gtest.h>

#include "panel_fixture.h"
#include "panels/panel_filling.h"

namespace whirligo {
namespace {

class PanelKindsTest : public PanelFixture {};

TEST_F(PanelKindsTest, EveryKindFindsItsOwnRow) {
  for (const PanelKindRow& row : kPanelKinds) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    const PanelKindRow& found = KindRow(row.kind);
    EXPECT_EQ(found.kind, row.kind);
    EXPECT_EQ(found.fill, row.fill);
    EXPECT_EQ(found.step, row.step);
  }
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
  EXPECT_DEATH(KindRow(PanelKind::None), "panel kind 0 has no operations");
  EXPECT_DEATH(KindRow(PanelKind::End), "has no operations");
  Panel& panel = AddPanel(2, 79, 2, 7);
  panel.needsFill = false;
  panel.kind = static_cast<PanelKind>(99);
  QueueInt(1, 1);
  EXPECT_DEATH(StepRandomPanel(state, console), "panel kind 99 has no operations");
}

}  // namespace
}  // namespace whirligo
