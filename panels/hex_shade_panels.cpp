#include "panels/hex_shade_panels.h"

#include "panels/panel_filling.h"
#include "panels/phrase_makers.h"

namespace whirligo {

namespace {

// Hex numbers are 01 to FF: 00 never shows.
void WriteHexNumber(TextConsole& console) { console.Write(HexByte(RandomInt(console, 255))); }

// A shade character by its position (from 1) in shadeChars.
void WriteShadeChar(const PanelState& state, TextConsole& console, int position) {
  console.WriteChar(static_cast<unsigned char>(state.shadeChars[static_cast<std::size_t>(position - 1)]));
}

int ShadeDraw(const PanelState& state, TextConsole& console) {
  return RandomInt(console, static_cast<int>(state.shadeChars.size()));
}

}  // namespace

// Numbers start at left, left + 3, ...: two cells and a blank. Only whole
// numbers are written: where a number would start in the last column (a
// width of 40, 43, 46 ...) its second digit would fall on the frame, so that
// column stays blank and no value is drawn for it. At every other width the
// numbers, and the draws, are those of a group at each column up to right.
void FillHexDump(PanelState& state, TextConsole& console, int p, int) {
  const Panel& panel = state.panels.panel(p);
  for (int row = panel.top; row <= panel.bottom; ++row) {
    for (int column = panel.left; column + 1 <= panel.right; column += 3) {
      console.MoveTo(row, column);
      WriteHexNumber(console);
    }
  }
}

// Groups 1 to (W - 3) / 3 of a row change; group 0 keeps its fill value.
void StepHexDump(PanelState& state, TextConsole& console, int p, int width) {
  const Panel& panel = state.panels.panel(p);
  const int row = RandomRow(panel, console);
  const int groups = (width - 3) / 3;
  const int column = panel.left + 3 * RandomInt(console, groups);
  console.MoveTo(row, column);
  WriteHexNumber(console);
}

// Row by row, left to right, in runs: after each cell a one-in-ten chance of
// a new character; the run carries on from one row into the next.
void FillShade(PanelState& state, TextConsole& console, int p, int) {
  const Panel& panel = state.panels.panel(p);
  constexpr int chance = 10;
  int current = ShadeDraw(state, console);
  for (int row = panel.top; row <= panel.bottom; ++row) {
    for (int column = panel.left; column <= panel.right; ++column) {
      console.MoveTo(row, column);
      WriteShadeChar(state, console, current);
      if (RandomInt(console, 100) <= chance) current = ShadeDraw(state, console);
    }
  }
}

// Draws in this order: row, column, character.
void StepShade(PanelState& state, TextConsole& console, int p, int width) {
  const Panel& panel = state.panels.panel(p);
  const int row = RandomRow(panel, console);
  const int column = panel.left + RandomInt(console, width) - 1;
  console.MoveTo(row, column);
  WriteShadeChar(state, console, ShadeDraw(state, console));
}

}  // namespace whirligo
