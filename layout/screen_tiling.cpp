#include "layout/screen_tiling.h"

#include <cstdint>
#include <functional>

#include "console/ascii.h"
#include "console/random_int.h"
#include "layout/box_drawing.h"

namespace whirligo {

namespace {

// The next panel of the band, with its colour drawn from foreColours.
void AddPanel(LayoutState& state, const BandDraw& draw, int left, int right, int top, int bottom) {
  const int k = draw(static_cast<int>(state.foreColours.size()));
  PanelTable& table = state.panels;
  ++table.panelCount;
  Panel& panel = table.panel(table.panelCount);
  panel.colour = static_cast<std::int16_t>(HexDigitValue(state.foreColours[static_cast<std::size_t>(k - 1)]));
  panel.left = static_cast<std::int16_t>(left);
  panel.right = static_cast<std::int16_t>(right);
  panel.top = static_cast<std::int16_t>(top);
  panel.bottom = static_cast<std::int16_t>(bottom);
}

// One band of `across` panels from row `top` to row `bottom`: the interiors
// share the columns inside the frame less one rule between each two, as
// evenly as they can, the first ones a column wider where the columns do
// not share evenly. Each panel draws its colour in turn, from the left.
void AddBand(LayoutState& state, const BandDraw& draw, int across, int top, int bottom) {
  const int interiors = state.screenColumns - 1 - across;
  int left = 2;
  for (int j = 0; j < across; ++j) {
    const int width = interiors / across + (j < interiors % across ? 1 : 0);
    AddPanel(state, draw, left, left + width - 1, top, bottom);
    left += width + 1;
  }
}

// The rule below each band but the last, over the whole row, and the rule
// right of each panel but the last of its band, from the rule above the band
// to the rule below it; all merged with the frame and with each other.
void DrawSeparators(const LayoutState& state, TextConsole& console) {
  const int lines = state.screenLines;
  const int columns = state.screenColumns;
  const PanelTable& table = state.panels;
  for (int i = 1; i <= table.panelCount; ++i) {
    const Panel& panel = table.panel(i);
    if (panel.bottom + 1 < lines) DrawBox(console, 1, panel.bottom + 1, columns, panel.bottom + 1, 1);
    if (panel.right < columns - 1)
      DrawBox(console, panel.right + 1, panel.top - 1, panel.right + 1, panel.bottom + 1, 1);
  }
}

// The character that shows panel i's number: code 48 + i, "1" for panel 1
// and ":" for panel 10, starting again from "1" after code 255 (panel 207).
unsigned char NumberCode(int i) { return static_cast<unsigned char>(48 + (i - 1) % 207 + 1); }

}  // namespace

void TileBands(LayoutState& state, const BandDraw& draw) {
  // Each band's rows run from `row` to the rule at `next`. A band is the
  // last when fewer than 8 rows would be left below its rule.
  const int lines = state.screenLines;
  PanelTable& table = state.panels;
  table.panelCount = 0;
  int row = 2;
  while (row < lines) {
    const int a = draw(4);
    const int b = draw(4);
    int next = row + a + b + 4;
    if (lines - next < 8) next = lines;
    const int s = draw(5);
    AddBand(state, draw, PanelsAcross(state.screenColumns, s, row == 2 && next == lines), row, next - 1);
    row = next + 1;
  }
}

void LayOutScreen(LayoutState& state, TextConsole& console) {
  const int lines = state.screenLines;
  const int columns = state.screenColumns;
  const int r = RandomInt(console, static_cast<int>(state.backColours.size()));
  state.backColour = state.backColours[static_cast<std::size_t>(r - 1)] - '0';
  console.SetColour(15, state.backColour);
  console.ClearScreen();
  DrawBox(console, 1, 1, columns, lines, 2);

  TileBands(state, [&console](int n) { return RandomInt(console, n); });
  DrawSeparators(state, console);

  // Each interior shows its panel number until the fill pass blanks it.
  PanelTable& table = state.panels;
  for (int i = 1; i <= table.panelCount; ++i) {
    Panel& panel = table.panel(i);
    console.SetColour(panel.colour, state.backColour);
    for (int y = panel.top; y <= panel.bottom; ++y) {
      console.MoveTo(y, panel.left);
      console.WriteRepeated(NumberCode(i), panel.Width());
    }
    panel.needsFill = true;
  }
  state.needLayout = false;
}

}  // namespace whirligo
