// Progress panels: a made-up activity on the middle row with a bar that
// grows towards the right edge; a completed activity marks its panel for a
// refill, which keeps it a Progress panel with a new activity.
//
// The panel's state is a ProgressState (panels/kind_records.h) once it is
// filled.
#pragma once

#include "console/text_console.h"
#include "panels/kind_records.h"
#include "panels/panel_state.h"

namespace whirligo {

inline constexpr unsigned char kProgressChar = 175;

// The panel's Progress fields; the panel must have had a Progress fill.
ProgressState& ProgressOf(Panel& panel);
const ProgressState& ProgressOf(const Panel& panel);

// top + (bottom - top) x 0.5, halves to even.
int MiddleRow(const Panel& panel);

void FillProgress(PanelState& state, TextConsole& console, int panel, int width);
void StepProgress(PanelState& state, TextConsole& console, int panel, int width);

}  // namespace whirligo
