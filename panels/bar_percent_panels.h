// Labelled-row panels: Bars (bars that creep up and down) and Percent
// (random percentages). Each row has a noun-phrase label at its left end and
// a reading one column past the gap after the widest label.
#pragma once

#include "app/program_state.h"
#include "console/text_console.h"

namespace whirligo {

inline constexpr unsigned char kBarChar = 254;

// The operations of a kind take the panel number and its interior width.
void FillBars(ProgramState& state, TextConsole& console, int panel, int width);
void StepBars(ProgramState& state, TextConsole& console, int panel, int width);
void FillPercent(ProgramState& state, TextConsole& console, int panel, int width);
void StepPercent(ProgramState& state, TextConsole& console, int panel, int width);

}  // namespace whirligo
