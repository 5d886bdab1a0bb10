// Many fills and steps of every kind over hand-built layouts: nothing is
// written outside an interior and every panel field stays in its range.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <variant>

#include "panel_fixture.h"
#include "panels/panel_filling.h"
#include "panels/panel_kinds.h"
#include "panels/phrase_makers.h"
#include "panels/progress_panels.h"

namespace whirligo {
namespace {

struct Interior {
  int left, right, top, bottom;
};

struct Layout {
  int rows;
  std::vector<Interior> interiors;
  int columns = kColumns;
};

const Layout kLayouts[] = {
    {25, {{2, 79, 2, 7}, {2, 40, 9, 14}, {42, 79, 9, 14}, {2, 79, 16, 24}}},
    {43, {{2, 79, 2, 9}, {2, 40, 11, 22}, {42, 79, 11, 22}, {2, 40, 24, 29}, {42, 79, 24, 29}, {2, 79, 31, 42}}},
    {50,
     {{2, 40, 2, 7},
      {42, 79, 2, 7},
      {2, 40, 9, 14},
      {42, 79, 9, 14},
      {2, 40, 16, 21},
      {42, 79, 16, 21},
      {2, 40, 23, 28},
      {42, 79, 23, 28},
      {2, 40, 30, 35},
      {42, 79, 30, 35},
      {2, 40, 37, 49},
      {42, 79, 37, 49}}},
};

// The largest and smallest screens and the widths between: the widest
// panel (253 columns), split panels of 126, the tallest (19 rows) at the
// foot of a 255-row screen, a single panel on 10 rows, and the widths 39,
// 40 (a HexDump group would start in the last column) and 41 of 81 and 82
// columns.
const Layout kOtherScreens[] = {
    {255,
     {{2, 254, 2, 13},
      {2, 127, 15, 20},
      {129, 254, 15, 20},
      {2, 254, 120, 131},
      {2, 127, 229, 234},
      {129, 254, 229, 234},
      {2, 254, 236, 254}},
     255},
    {10, {{2, 79, 2, 9}}},
    {10, {{2, 40, 2, 9}, {42, 79, 2, 9}}},
    {30, {{2, 40, 2, 13}, {42, 80, 2, 13}, {2, 80, 15, 29}}, 81},
    {30, {{2, 41, 2, 7}, {43, 81, 2, 7}, {2, 81, 9, 29}}, 82},
    {43, {{2, 42, 2, 7}, {44, 83, 2, 7}, {2, 83, 9, 42}}, 84},
};

// The narrowest screens: 40 x 10 and 40 x 12 whole and split (interiors of
// 38, 19 and 18 columns), 41 columns split (19 and 19) and a 60-column pane
// of 20 rows with two split bands.
const Layout kNarrowScreens[] = {
    {10, {{2, 39, 2, 9}}, 40},
    {10, {{2, 20, 2, 9}, {22, 39, 2, 9}}, 40},
    {12, {{2, 20, 2, 11}, {22, 39, 2, 11}}, 40},
    {12, {{2, 20, 2, 11}, {22, 40, 2, 11}}, 41},
    {20, {{2, 30, 2, 7}, {32, 59, 2, 7}, {2, 30, 9, 19}, {32, 59, 9, 19}}, 60},
};

class PanelSoakTest : public PanelFixture {
 protected:
  bool InsidePanel(const Panel& panel, int x, int y) const {
    return x >= panel.left && x <= panel.right && y >= panel.top && y <= panel.bottom;
  }

  // "" when panel p's fields are within their ranges, else what is wrong.
  std::string FieldFault(int p) const {
    const Panel& panel = state.panels.panel(p);
    const auto direction = [&] {
      return panel.dx >= -1 && panel.dx <= 1 && panel.dy >= -1 && panel.dy <= 1 && (panel.dx != 0 || panel.dy != 0);
    };
    const auto inside = [&](const Spot& spot) { return InsidePanel(panel, spot.x, spot.y); };
    const auto snakeCells = [&] {
      const auto* snake = RecordIf<SnakeState>(panel.state);
      return snake != nullptr && std::all_of(snake->trail.begin(), snake->trail.end(), inside);
    };
    const auto bouncerCell = [&] {
      const auto* bouncer = RecordIf<BouncerState>(panel.state);
      return bouncer != nullptr && inside(bouncer->block);
    };
    switch (panel.kind) {
      case PanelKind::Bars: {
        if (panel.drift != 1 && panel.drift != -1) return "drift";
        if (panel.labelWidth < 3 || panel.labelWidth > 20) return "labelWidth";
        const int room = panel.Width() - panel.labelWidth - 1;
        for (int row = panel.top; row <= panel.bottom; ++row) {
          const int v = state.panels.rowValue(p, row);
          if (v < 1 || v > room) return "rowValue";
        }
        return "";
      }
      case PanelKind::Percent:
        return panel.labelWidth >= 3 && panel.labelWidth <= 20 ? "" : "labelWidth";
      case PanelKind::HexDump:
      case PanelKind::Shade:
        return "";
      case PanelKind::Snake:
        return direction() ? (snakeCells() ? "" : "snake cells") : "direction";
      case PanelKind::Bouncer:
        return direction() ? (bouncerCell() ? "" : "bouncer cell") : "direction";
      case PanelKind::Progress: {
        if (RecordIf<ProgressState>(panel.state) == nullptr) return "progress state";
        const ProgressState progress = ProgressOf(panel);
        if (progress.barColumn < panel.left + 11 || panel.right - progress.barColumn + 1 < 3) return "barColumn";
        if (!(progress.increment > 0.0f && progress.increment <= 1.0f)) return "increment";
        if (!(progress.progress >= 0.0f && (progress.progress < 1.0f || panel.needsFill))) return "progress";
        return "";
      }
      case PanelKind::None:
      case PanelKind::End:
        break;
    }
    return "no kind";
  }

  // Many passes of refills and steps over the layout's panels; the fields
  // checked after each pass and the frame every frameCheckEvery passes.
  void Soak(const Layout& layout, double seed, int passes, int frameCheckEvery) {
    SCOPED_TRACE(std::to_string(layout.columns) + "x" + std::to_string(layout.rows));
    SetScreen(layout.columns, layout.rows);
    state.panels = PanelTable{};
    for (const Interior& interior : layout.interiors) {
      AddPanel(interior.left, interior.right, interior.top, interior.bottom, 10 + state.panels.panelCount % 6);
    }
    DrawFrame();
    device.Reseed(seed);
    std::array<int, static_cast<std::size_t>(PanelKind::End)> kindsSeen{};
    for (int pass = 1; pass <= passes; ++pass) {
      // Now and then a panel is replaced; half the time its kind is drawn
      // anew even if it was Progress, so that every kind keeps coming back.
      if (RandomInt(console, 40) == 1) {
        Panel& panel = state.panels.panel(RandomInt(console, state.panels.panelCount));
        panel.needsFill = true;
        if (RandomInt(console, 2) == 1) panel.kind = PanelKind::None;
      }
      FillPendingPanels(state, console);
      StepRandomPanel(state, console);
      for (int p = 1; p <= state.panels.panelCount; ++p) {
        const std::string fault = FieldFault(p);
        ASSERT_EQ(fault, "") << "panel " << p << " kind " << KindName(state.panels.panel(p).kind) << " pass " << pass;
        ++kindsSeen[static_cast<std::size_t>(state.panels.panel(p).kind)];
      }
      if (pass % frameCheckEvery == 0) {
        ASSERT_EQ(DamagedFrameCells(), 0) << "pass " << pass;
      }
    }
    for (const PanelKindRow& row : kPanelKinds) {
      EXPECT_GT(kindsSeen[static_cast<std::size_t>(row.kind)], 0) << row.name;
    }
  }
};

TEST_F(PanelSoakTest, FillsAndStepsStayInsideTheirInteriorsAndFieldsInRange) {
  for (const Layout& layout : kLayouts) {
    Soak(layout, layout.rows, 200000, 1000);
    if (HasFatalFailure()) return;
  }
}

TEST_F(PanelSoakTest, EveryKindStaysInsideOnTheLargestAndSmallestScreens) {
  int seed = 0;
  for (const Layout& layout : kOtherScreens) {
    Soak(layout, ++seed, 60000, 3000);
    if (HasFatalFailure()) return;
  }
}

TEST_F(PanelSoakTest, EveryKindStaysInsideOnTheNarrowestScreens) {
  int seed = 100;
  for (const Layout& layout : kNarrowScreens) {
    Soak(layout, ++seed, 60000, 1000);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace whirligo
