#include "panels/progress_panels.h"

#include <cmath>
#include <string>
#include <variant>

#include "panels/phrase_makers.h"

namespace whirligo {

namespace {

// Whole numbers from reals round to nearest, halves to even (the default
// rounding mode).
int RoundHalfEven(float value) { return static_cast<int>(std::lrint(value)); }

}  // namespace

ProgressState& ProgressOf(Panel& panel) { return RecordOf<ProgressState>(panel.state); }
const ProgressState& ProgressOf(const Panel& panel) { return RecordOf<ProgressState>(panel.state); }

int MiddleRow(const Panel& panel) {
  const float middle = static_cast<float>(panel.top) + static_cast<float>(panel.bottom - panel.top) * 0.5f;
  return RoundHalfEven(middle);
}

// The label on the middle row; the bar starts one column past the blank that
// follows it. No bar is drawn yet. A label is cut where it would leave the
// bar fewer than 3 cells, the least room the narrowest interior of an
// 80-column screen (38) leaves after the longest label (34): so only on a
// narrow screen.
void FillProgress(PanelState& state, TextConsole& console, int p, int width) {
  Panel& panel = state.panels.panel(p);
  std::string label = VerbPhrase(state.words, console);
  CutPhrase(label, width - 4);
  console.MoveTo(MiddleRow(panel), panel.left);
  console.Write(label);
  ProgressState progress;
  progress.increment = 1.0f / static_cast<float>(RandomInt(console, 1000));
  progress.barColumn = panel.left + static_cast<int>(label.size()) + 1;
  progress.progress = 0.0f;
  SetRecord(panel.state, progress);
}

// The sum is kept in single precision: its rounding decides the step on
// which an activity completes. The bar only grows, so it is written over the
// old one without an erase.
void StepProgress(PanelState& state, TextConsole& console, int p, int width) {
  Panel& panel = state.panels.panel(p);
  ProgressState& progress = ProgressOf(panel);
  const float sum = progress.progress + progress.increment;
  progress.progress = sum;
  if (sum >= 1.0f) {
    panel.needsFill = true;
  } else {
    const int room = panel.left + width - progress.barColumn;
    int length = RoundHalfEven(static_cast<float>(room) * sum);
    if (length < 1) length = 1;
    console.MoveTo(MiddleRow(panel), progress.barColumn);
    console.WriteRepeated(kProgressChar, length);
  }
}

}  // namespace whirligo
