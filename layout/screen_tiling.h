// The tiling of the screen into framed panels.
#pragma once

#include <functional>

#include "console/screen_grid.h"
#include "console/text_console.h"
#include "layout/layout_state.h"

namespace whirligo {

// The column of the rule between the two panels of a split band on a screen
// of `columns` columns: 41 on 80 columns, half a column further right for
// every column more and further left for every column less (21 on 40).
constexpr int SplitColumn(int columns) { return 41 + HalfColumnsPastDefault(columns); }

// The interiors of 80 columns are 78 wide (a whole band) or 39 and 38 (a
// split one). A screen wider than 80 cuts its bands into as many panels as
// keep every interior within that range: n panels and their n - 1 rules
// share the columns - 2 columns inside the frame.
inline constexpr int kWidestInterior = 78;
inline constexpr int kNarrowestWideInterior = 38;
constexpr int FewestPanelsAcross(int columns) {
  return columns <= kColumns ? 1 : (columns - 1 + kWidestInterior) / (kWidestInterior + 1);
}
constexpr int MostPanelsAcross(int columns) {
  return columns <= kColumns ? 2 : (columns - 1) / (kNarrowestWideInterior + 1);
}

// The panels across a band for its split draw s (1 in 5 draws gives 1): the
// most for s = 1, else the fewest; up to 80 columns two and one. A band
// that is the only one of its screen is never a single panel.
constexpr int PanelsAcross(int columns, int s, bool onlyBand) {
  const int across = s == 1 ? MostPanelsAcross(columns) : FewestPanelsAcross(columns);
  return onlyBand && across == 1 ? 2 : across;
}

// The most bands a screen of `rows` rows can have: every band but the last
// takes at least 7 rows (6 interior rows and the rule below them) from row
// 2 on, and a band is the last once fewer than 8 rows would be left below
// its rule.
constexpr int MostBands(int rows) { return 1 + (rows - 9) / 7; }
constexpr int MostPanels(int columns, int rows) { return MostBands(rows) * MostPanelsAcross(columns); }

// The screens of 80 columns and 25, 43 or 50 rows fit in kMaxPanels slots;
// the largest fitted screen, 1000 x 400, has up to 56 bands of 25 panels.
static_assert(MostPanels(kColumns, 50) <= kMaxPanels);
static_assert(MostPanels(kMaxScreenColumns, kMaxScreenRows) == kMaxFittedPanels);

// A random integer from 1 to n.
using BandDraw = std::function<int(int)>;

// The bands of a new layout: panelCount and every panel's geometry and
// colour in the table, nothing drawn. Each band draws a and b (its height
// is a + b + 4 rows, unless it is the last), s (the panels across, above),
// then its panels' colours from the left.
void TileBands(LayoutState& state, const BandDraw& draw);

// A new background, the double outer frame, bands of panels with single
// separators, the panel numbers; every panel marked for filling. The screen
// is screenColumns x screenLines, as the console's grid.
void LayOutScreen(LayoutState& state, TextConsole& console);

}  // namespace whirligo
