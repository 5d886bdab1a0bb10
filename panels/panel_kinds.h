// The panel kinds in one registry: a row per kind with its fill, its step
// and its share of the kind draw. A new kind is its enumerator in
// layout/panel_table.h, its Fill and Step operations, and one row here;
// the build fails while a kind has no row or has two.
#pragma once

#include <array>
#include <cstddef>

#include "console/text_console.h"
#include "panels/bar_percent_panels.h"
#include "panels/hex_shade_panels.h"
#include "panels/panel_state.h"
#include "panels/progress_panels.h"
#include "panels/snake_bouncer_panels.h"

namespace whirligo {

// A fill or a step of panel p, whose interior is `width` columns wide.
using PanelOperation = void (*)(PanelState& state, TextConsole& console, int p, int width);

struct PanelKindRow {
  PanelKind kind;
  PanelOperation fill;  // the first picture, into a blanked interior
  PanelOperation step;  // one step of the animation
  int share;            // how many of the 100 values of the kind draw give it
};

// In the order the kind draw tests them: a draw of RandomInt(100) goes to the
// first row whose running sum of shares reaches it, so Snake takes 1-5,
// Bouncer 6-10, Progress 11-30, Bars 31-61, Percent 62-75, HexDump 76-90
// and Shade 91-100.
inline constexpr std::array kPanelKinds{
    PanelKindRow{.kind = PanelKind::Snake, .fill = FillSnake, .step = StepSnake, .share = 5},
    PanelKindRow{.kind = PanelKind::Bouncer, .fill = FillBouncer, .step = StepBouncer, .share = 5},
    PanelKindRow{.kind = PanelKind::Progress, .fill = FillProgress, .step = StepProgress, .share = 20},
    PanelKindRow{.kind = PanelKind::Bars, .fill = FillBars, .step = StepBars, .share = 31},
    PanelKindRow{.kind = PanelKind::Percent, .fill = FillPercent, .step = StepPercent, .share = 14},
    PanelKindRow{.kind = PanelKind::HexDump, .fill = FillHexDump, .step = StepHexDump, .share = 15},
    PanelKindRow{.kind = PanelKind::Shade, .fill = FillShade, .step = StepShade, .share = 10},
};

inline constexpr int kPanelKindCount = static_cast<int>(kPanelKinds.size());

namespace kind_registry {

// How many rows name the kind.
constexpr int RowsOf(PanelKind kind) {
  int rows = 0;
  for (const PanelKindRow& row : kPanelKinds) rows += row.kind == kind ? 1 : 0;
  return rows;
}

// Every kind from Bars to the one before End has exactly one row, and no
// row names None or End.
constexpr bool CoversEveryKind() {
  for (int k = static_cast<int>(PanelKind::None) + 1; k < static_cast<int>(PanelKind::End); ++k) {
    if (RowsOf(static_cast<PanelKind>(k)) != 1) return false;
  }
  return RowsOf(PanelKind::None) == 0 && RowsOf(PanelKind::End) == 0;
}

constexpr bool SharesMakeTheDraw() {
  int sum = 0;
  for (const PanelKindRow& row : kPanelKinds) {
    if (row.share < 1) return false;
    sum += row.share;
  }
  return sum == 100;
}

}  // namespace kind_registry

static_assert(kind_registry::CoversEveryKind(), "every PanelKind needs exactly one row in kPanelKinds");
static_assert(kPanelKindCount == static_cast<int>(PanelKind::End) - 1);
static_assert(kind_registry::SharesMakeTheDraw(), "the shares of the kind draw add up to 100");

// The row of a kind that has one (any kind but None).
const PanelKindRow& KindRow(PanelKind kind);
// The kind that a kind draw of r (1 to 100) gives.
PanelKind KindForDraw(int r);

}  // namespace whirligo
