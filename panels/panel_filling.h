// The fill pass and the per-pass step: each panel meets its kind here.
#pragma once

#include "app/program_state.h"
#include "console/text_console.h"

namespace whirligo {

// Fills every panel marked needsFill, in panel order, and clears the mark.
void FillPendingPanels(ProgramState& state, TextConsole& console);
// One step of one panel drawn at random.
void StepRandomPanel(ProgramState& state, TextConsole& console);

}  // namespace whirligo
