// The panel kinds in one registry: a row per kind with its name, its fill,
// its step and its share of the kind draw. A new kind is its enumerator in
// layout/panel_table.h, its Fill and Step operations, and one row here;
// the build fails while a kind has no row or has two.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/text_console.h"
#include "panels/kind_set.h"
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
  std::string_view name;  // as messages and test output show the kind
  PanelOperation fill;    // the first picture, into a blanked interior
  PanelOperation step;    // one step of the animation
  int share;              // how many of the 100 values of the kind draw give it
};

// In the order the kind draw tests them: a draw of RandomInt(100) goes to the
// first row whose running sum of shares reaches it (the ranges this makes
// are KindDrawRange's, and the kind registry's test prints them).
inline constexpr std::array kPanelKinds{
    PanelKindRow{.kind = PanelKind::Snake, .name = "Snake", .fill = FillSnake, .step = StepSnake, .share = 5},
    PanelKindRow{.kind = PanelKind::Bouncer, .name = "Bouncer", .fill = FillBouncer, .step = StepBouncer, .share = 5},
    PanelKindRow{
        .kind = PanelKind::Progress, .name = "Progress", .fill = FillProgress, .step = StepProgress, .share = 20},
    PanelKindRow{.kind = PanelKind::Bars, .name = "Bars", .fill = FillBars, .step = StepBars, .share = 31},
    PanelKindRow{.kind = PanelKind::Percent, .name = "Percent", .fill = FillPercent, .step = StepPercent, .share = 14},
    PanelKindRow{.kind = PanelKind::HexDump, .name = "HexDump", .fill = FillHexDump, .step = StepHexDump, .share = 15},
    PanelKindRow{.kind = PanelKind::Shade, .name = "Shade", .fill = FillShade, .step = StepShade, .share = 10},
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

constexpr bool NamesEveryRow() {
  for (const PanelKindRow& row : kPanelKinds) {
    if (row.name.empty()) return false;
    for (const PanelKindRow& other : kPanelKinds) {
      if (&other != &row && other.name == row.name) return false;
    }
  }
  return true;
}

}  // namespace kind_registry

static_assert(kind_registry::CoversEveryKind(), "every PanelKind needs exactly one row in kPanelKinds");
static_assert(kPanelKindCount == static_cast<int>(PanelKind::End) - 1);
static_assert(kind_registry::SharesMakeTheDraw(), "the shares of the kind draw add up to 100");
static_assert(kind_registry::NamesEveryRow(), "every row has a name of its own");

// The draws of RandomInt(100), first to last inclusive, that give a kind.
struct DrawRange {
  int first = 0;
  int last = 0;
  friend bool operator==(const DrawRange&, const DrawRange&) = default;
};

// The range of a kind with a row; {0, 0} for any other value.
constexpr DrawRange KindDrawRange(PanelKind kind) {
  int last = 0;
  for (const PanelKindRow& row : kPanelKinds) {
    last += row.share;
    if (row.kind == kind) return DrawRange{last - row.share + 1, last};
  }
  return DrawRange{};
}

// The name of a kind with a row, "None" for a panel not filled yet, and ""
// for any other value.
constexpr std::string_view KindName(PanelKind kind) {
  if (kind == PanelKind::None) return "None";
  for (const PanelKindRow& row : kPanelKinds) {
    if (row.kind == kind) return row.name;
  }
  return "";
}

// The sum of the shares of the kinds in the set: the kind draw of a run
// that shows them is RandomInt of it (100 for every kind).
constexpr int KindDrawTotal(KindSet kinds) {
  int total = 0;
  for (const PanelKindRow& row : kPanelKinds) total += HasKind(kinds, row.kind) ? row.share : 0;
  return total;
}

// The row of a kind that has one (any kind but None).
const PanelKindRow& KindRow(PanelKind kind);
// The kind that a kind draw of r (1 to 100) gives.
PanelKind KindForDraw(int r);
// The kind that a draw of r (1 to KindDrawTotal(kinds)) gives among the
// kinds of the set: the table with the other kinds' rows left out, so the
// kinds keep their order and their shares' proportions.
PanelKind KindForDraw(int r, KindSet kinds);

}  // namespace whirligo
