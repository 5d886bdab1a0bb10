#include "panels/panel_filling.h"

#include "panels/panel_kinds.h"
#include "panels/phrase_makers.h"

namespace whirligo {

int RandomRow(const Panel& panel, TextConsole& console) {
  return panel.top + RandomInt(console, panel.bottom - panel.top + 1) - 1;
}

PanelKind FillKind(const PanelState& state, const Panel& panel, TextConsole& console) {
  // Progress lasts while the run shows it, unless the kinds are mixed;
  // every other refill draws anew from the kinds the run shows.
  if (panel.kind == PanelKind::Progress && HasKind(state.kinds, PanelKind::Progress) && !state.mix) {
    return PanelKind::Progress;
  }
  return KindForDraw(RandomInt(console, KindDrawTotal(state.kinds)), state.kinds);
}

void FillPendingPanels(PanelState& state, TextConsole& console) {
  for (int i = 1; i <= state.panels.panelCount; ++i) {
    Panel& panel = state.panels.panel(i);
    if (!panel.needsFill) continue;
    const int width = panel.Width();
    panel.kind = FillKind(state, panel, console);
    console.SetColour(panel.colour, state.backColour);
    for (int row = panel.top; row <= panel.bottom; ++row) {
      console.MoveTo(row, panel.left);
      console.WriteRepeated(' ', width);
    }
    KindRow(panel.kind).fill(state, console, i, width);
    panel.needsFill = false;
  }
}

void StepRandomPanel(PanelState& state, TextConsole& console) {
  const int p = RandomInt(console, state.panels.panelCount);
  const Panel& panel = state.panels.panel(p);
  const int width = panel.Width();
  console.SetColour(panel.colour, state.backColour);
  // A panel that has had no fill yet is blank and has no kind to step.
  if (panel.kind == PanelKind::None) return;
  KindRow(panel.kind).step(state, console, p, width);
}

}  // namespace whirligo
