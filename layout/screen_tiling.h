// The tiling of the screen into framed panels.
#pragma once

#include "layout/layout_state.h"
#include "console/text_console.h"

namespace whirligo {

// A new background, the double outer frame, bands of one or two panels with
// single separators, the panel numbers; every panel marked for filling.
void LayOutScreen(LayoutState& state, TextConsole& console);

}  // namespace whirligo
