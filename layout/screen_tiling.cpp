#include "layout/screen_tiling.h"

#include <cstdint>

#include "console/random_int.h"
#include "layout/box_drawing.h"

namespace whirligo {

namespace {

// The value of a hexadecimal digit, 0 to 15.
int HexValue(char digit) {
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return digit - '0';
}

// The next panel of the band, with its colour drawn from foreColours.
void AddPanel(LayoutState& state, TextConsole& console, int left, int right, int top, int bottom) {
  const int k = RandomInt(console, static_cast<int>(state.foreColours.size()));
  PanelTable& table = state.panels;
  ++table.panelCount;
  Panel& panel = table.panel(table.panelCount);
  panel.colour = static_cast<std::int16_t>(HexValue(state.foreColours[static_cast<std::size_t>(k - 1)]));
  panel.left = static_cast<std::int16_t>(left);
  panel.right = static_cast<std::int16_t>(right);
  panel.top = static_cast<std::int16_t>(top);
  panel.bottom = static_cast<std::int16_t>(bottom);
}

}  // namespace

void LayOutScreen(LayoutState& state, TextConsole& console) {
  const int lines = state.screenLines;
  const int columns = state.screenColumns;
  const int split = SplitColumn(columns);
  const int r = RandomInt(console, static_cast<int>(state.backColours.size()));
  state.backColour = state.backColours[static_cast<std::size_t>(r - 1)] - '0';
  console.SetColour(15, state.backColour);
  console.ClearScreen();
  DrawBox(console, 1, 1, columns, lines, 2);

  // Bands: each band's rows run from `row` to the rule at `next`. A band is
  // the last when fewer than 8 rows would be left below its rule.
  PanelTable& table = state.panels;
  table.panelCount = 0;
  int row = 2;
  while (row < lines) {
    const int a = RandomInt(console, 4);
    const int b = RandomInt(console, 4);
    int next = row + a + b + 4;
    if (lines - next < 8) next = lines;
    const int s = RandomInt(console, 5);
    if (s == 1) {
      AddPanel(state, console, 2, split - 1, row, next - 1);
      AddPanel(state, console, split + 1, columns - 1, row, next - 1);
    } else {
      AddPanel(state, console, 2, columns - 1, row, next - 1);
    }
    row = next + 1;
  }

  // Separators, merged with the frame and with each other.
  for (int i = 1; i <= table.panelCount; ++i) {
    const Panel& panel = table.panel(i);
    if (panel.bottom + 1 < lines) DrawBox(console, 1, panel.bottom + 1, columns, panel.bottom + 1, 1);
    if (panel.right == split - 1) DrawBox(console, split, panel.top - 1, split, panel.bottom + 1, 1);
  }

  // Each interior shows its panel number until the fill pass blanks it.
  for (int i = 1; i <= table.panelCount; ++i) {
    Panel& panel = table.panel(i);
    console.SetColour(panel.colour, state.backColour);
    for (int y = panel.top; y <= panel.bottom; ++y) {
      console.MoveTo(y, panel.left);
      console.WriteRepeated(static_cast<unsigned char>(48 + i), panel.Width());
    }
    panel.needsFill = true;
  }
  state.needLayout = false;
}

}  // namespace whirligo
