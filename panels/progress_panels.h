// Progress panels: a made-up activity on the middle row with a bar that
// grows towards the right edge; a completed activity marks its panel for a
// refill, which keeps it a Progress panel with a new activity.
//
// state holds 9 bytes: barColumn (one byte), then progress and increment as
// 32-bit floats.
#pragma once

#include "console/text_console.h"
#include "panels/panel_state.h"

namespace whirligo {

inline constexpr unsigned char kProgressChar = 175;

struct ProgressState {
  int barColumn = 0;
  float progress = 0.0f;
  float increment = 0.0f;
};

ProgressState ReadProgressState(const Panel& panel);
void StoreProgressState(Panel& panel, const ProgressState& progress);

// top + (bottom - top) x 0.5, halves to even.
int MiddleRow(const Panel& panel);

void FillProgress(PanelState& state, TextConsole& console, int panel, int width);
void StepProgress(PanelState& state, TextConsole& console, int panel, int width);

}  // namespace whirligo
