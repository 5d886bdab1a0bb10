// Texture panels: HexDump (a grid of two-digit hexadecimal numbers, one
// replaced per step) and Shade (a field of block and shade characters, one
// cell replaced per step).
#pragma once

#include "app/program_state.h"
#include "console/text_console.h"

namespace whirligo {

void FillHexDump(ProgramState& state, TextConsole& console, int panel, int width);
void StepHexDump(ProgramState& state, TextConsole& console, int panel, int width);
void FillShade(ProgramState& state, TextConsole& console, int panel, int width);
void StepShade(ProgramState& state, TextConsole& console, int panel, int width);

}  // namespace whirligo
