// The fill pass and the per-pass step: each panel meets its kind here.
#pragma once

#include "console/text_console.h"
#include "panels/panel_state.h"

namespace whirligo {

// Fills every panel marked needsFill, in panel order, and clears the mark.
// Each is given a kind from the kinds the run shows (a Progress panel stays
// Progress while the run shows Progress), its interior is blanked in the
// panel's colour and the kind draws its first picture.
void FillPendingPanels(PanelState& state, TextConsole& console);
// The kind the fill of a panel gives it: Progress again for a Progress
// panel while the run shows Progress, unless the state mixes the kinds;
// otherwise the kind of one draw over the shares of the kinds the run
// shows (RandomInt(100) with them all).
PanelKind FillKind(const PanelState& state, const Panel& panel, TextConsole& console);
// One step of one panel drawn at random.
void StepRandomPanel(PanelState& state, TextConsole& console);

// A uniformly drawn interior row of the panel.
int RandomRow(const Panel& panel, TextConsole& console);

}  // namespace whirligo
