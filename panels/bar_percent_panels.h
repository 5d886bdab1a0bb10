// Labelled-row panels: Bars (bars that creep up and down) and Percent
// (random percentages). Each row has a noun-phrase label at its left end and
// a reading one column past the gap after the widest label.
#pragma once

#include "console/text_console.h"
#include "panels/panel_state.h"

namespace whirligo {

inline constexpr unsigned char kBarChar = 254;

// The operations of a kind take the panel number and its interior width.
void FillBars(PanelState& state, TextConsole& console, int panel, int width);
void StepBars(PanelState& state, TextConsole& console, int panel, int width);
void FillPercent(PanelState& state, TextConsole& console, int panel, int width);
void StepPercent(PanelState& state, TextConsole& console, int panel, int width);

}  // namespace whirligo
