#include "panels/panel_filling.h"

#include <array>

#include "panels/bar_percent_panels.h"
#include "panels/hex_shade_panels.h"
#include "panels/phrase_makers.h"
#include "panels/progress_panels.h"
#include "panels/snake_bouncer_panels.h"

namespace whirligo {

namespace {

using PanelOperation = void (*)(PanelState&, TextConsole&, int, int);

void NoOperation(PanelState&, TextConsole&, int, int) {}

struct KindOperations {
  PanelOperation fill;
  PanelOperation step;
};

// Indexed by PanelKind; slot 0 (no kind yet) does nothing.
constexpr std::array<KindOperations, 8> kKindOperations{{
    {NoOperation, NoOperation},
    {FillBars, StepBars},
    {FillPercent, StepPercent},
    {FillHexDump, StepHexDump},
    {FillShade, StepShade},
    {FillSnake, StepSnake},
    {FillBouncer, StepBouncer},
    {FillProgress, StepProgress},
}};

const KindOperations& OperationsOf(PanelKind kind) {
  const auto index = static_cast<std::size_t>(kind);
  return index < kKindOperations.size() ? kKindOperations[index] : kKindOperations[0];
}

// The kind choice: a draw of 1 to 100 against inclusive ranges, tested in
// order; the last row takes whatever is left.
struct KindRange {
  int last;
  PanelKind kind;
};

constexpr std::array<KindRange, 7> kindTable{{
    {5, PanelKind::Snake},
    {10, PanelKind::Bouncer},
    {30, PanelKind::Progress},
    {61, PanelKind::Bars},
    {75, PanelKind::Percent},
    {90, PanelKind::HexDump},
    {100, PanelKind::Shade},
}};

PanelKind KindForDraw(int r) {
  for (const KindRange& range : kindTable) {
    if (r <= range.last) return range.kind;
  }
  return kindTable.back().kind;
}

}  // namespace

int RandomRow(const Panel& panel, TextConsole& console) {
  return panel.top + RandomInt(console, panel.bottom - panel.top + 1) - 1;
}

void FillPendingPanels(PanelState& state, TextConsole& console) {
  for (int i = 1; i <= state.panels.panelCount; ++i) {
    Panel& panel = state.panels.panel(i);
    if (!panel.needsFill) continue;
    const int width = panel.Width();
    if (panel.kind != PanelKind::Progress) panel.kind = KindForDraw(RandomInt(console, 100));
    console.SetColour(panel.colour, state.backColour);
    for (int row = panel.top; row <= panel.bottom; ++row) {
      console.MoveTo(row, panel.left);
      console.WriteRepeated(' ', width);
    }
    OperationsOf(panel.kind).fill(state, console, i, width);
    panel.needsFill = false;
  }
}

void StepRandomPanel(PanelState& state, TextConsole& console) {
  const int p = RandomInt(console, state.panels.panelCount);
  const Panel& panel = state.panels.panel(p);
  const int width = panel.Width();
  console.SetColour(panel.colour, state.backColour);
  OperationsOf(panel.kind).step(state, console, p, width);
}

}  // namespace whirligo
