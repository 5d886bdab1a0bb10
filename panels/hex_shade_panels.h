// Texture panels: HexDump (a grid of two-digit hexadecimal numbers, one
// replaced per step) and Shade (a field of block and shade characters, one
// cell replaced per step).
#pragma once

#include "console/text_console.h"
#include "panels/panel_state.h"

namespace whirligo {

void FillHexDump(PanelState& state, TextConsole& console, int panel, int width);
void StepHexDump(PanelState& state, TextConsole& console, int panel, int width);
void FillShade(PanelState& state, TextConsole& console, int panel, int width);
void StepShade(PanelState& state, TextConsole& console, int panel, int width);

}  // namespace whirligo
