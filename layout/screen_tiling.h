// The tiling of the screen into framed panels.
#pragma once

#include "console/text_console.h"
#include "layout/layout_state.h"

namespace whirligo {

// The column of the rule between the two panels of a split band on a screen
// of `columns` columns: 41 on 80 columns, half a column further right for
// every column more and further left for every column less (21 on 40).
constexpr int SplitColumn(int columns) { return 41 + HalfColumnsPastDefault(columns); }

// A new background, the double outer frame, bands of one or two panels with
// single separators, the panel numbers; every panel marked for filling. The
// screen is screenColumns x screenLines, as the console's grid.
void LayOutScreen(LayoutState& state, TextConsole& console);

}  // namespace whirligo
