#include "panels/bar_percent_panels.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "panels/panel_filling.h"
#include "panels/phrase_makers.h"

namespace whirligo {

namespace {

// The cells that a reading needs past the label block: the gap and the six
// cells of the longest percentage, " 100 %" (a bar gets at least as many).
constexpr int kReadingCells = 7;

// One label per row, then labelWidth := the widest. Every label is written
// before any reading, since the reading column depends on the widest. A
// label is cut where it would leave less than kReadingCells of the panel's
// width: only on a narrow screen, since the narrowest interior of an
// 80-column screen (38) holds the longest label (20) with room to spare.
void WriteLabels(PanelState& state, TextConsole& console, Panel& panel, int width) {
  std::size_t widest = 0;
  for (int row = panel.top; row <= panel.bottom; ++row) {
    console.MoveTo(row, panel.left);
    std::string label = NounPhrase(state.words, console);
    CutPhrase(label, width - kReadingCells);
    if (label.size() > widest) widest = label.size();
    console.Write(label);
  }
  panel.labelWidth = static_cast<std::int16_t>(widest);
}

int ReadingColumn(const Panel& panel) { return panel.left + panel.labelWidth + 1; }

}  // namespace

void FillBars(PanelState& state, TextConsole& console, int p, int width) {
  Panel& panel = state.panels.panel(p);
  WriteLabels(state, console, panel, width);
  for (int row = panel.top; row <= panel.bottom; ++row) {
    const int v = RandomInt(console, width - panel.labelWidth - 1);
    console.MoveTo(row, ReadingColumn(panel));
    console.WriteRepeated(kBarChar, v);
    state.panels.rowValue(p, row) = static_cast<std::int16_t>(v);
  }
  panel.drift = 1;
  if (RandomInt(console, 2) == 1) panel.drift = -1;
}

void StepBars(PanelState& state, TextConsole& console, int p, int width) {
  Panel& panel = state.panels.panel(p);
  const int row = RandomRow(panel, console);
  int v = state.panels.rowValue(p, row);
  if (RandomInt(console, 10) == 1) panel.drift = RandomInt(console, 2) == 1 ? -1 : 1;
  const int room = width - panel.labelWidth - 1;
  // At a limit the move is cancelled; the drift stays as it is.
  v += panel.drift;
  if (v > room || v < 1) v -= panel.drift;
  console.MoveTo(row, ReadingColumn(panel));
  console.WriteRepeated(' ', room);
  console.MoveTo(row, ReadingColumn(panel));
  console.WriteRepeated(kBarChar, v);
  state.panels.rowValue(p, row) = static_cast<std::int16_t>(v);
}

void FillPercent(PanelState& state, TextConsole& console, int p, int width) {
  Panel& panel = state.panels.panel(p);
  WriteLabels(state, console, panel, width);
  for (int row = panel.top; row <= panel.bottom; ++row) {
    const int v = RandomInt(console, 100);
    console.MoveTo(row, ReadingColumn(panel));
    console.WriteNumber(v);
    console.Write("%");
  }
}

void StepPercent(PanelState& state, TextConsole& console, int p, int width) {
  const Panel& panel = state.panels.panel(p);
  const int row = RandomRow(panel, console);
  // From the gap column on: 10 cells cover the longest reading, " 100 %";
  // a narrow panel's edge may come sooner.
  console.MoveTo(row, panel.left + panel.labelWidth);
  console.WriteRepeated(' ', std::min(10, width - panel.labelWidth));
  const int v = RandomInt(console, 100);
  console.MoveTo(row, ReadingColumn(panel));
  console.WriteNumber(v);
  console.Write("%");
}

}  // namespace whirligo
