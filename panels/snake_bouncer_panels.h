// Wandering-block panels: Bouncer (one block) and Snake (a block dragging a
// trail of kSnakeLength cells). The block moves one cell per step and takes
// a fresh random direction whenever its next move would leave the interior.
//
// state holds cells as byte pairs (column, row): a Snake keeps its trail,
// oldest cell first and the head last; a Bouncer keeps its one cell.
#pragma once

#include <cstdint>

#include "console/text_console.h"
#include "panels/panel_state.h"

namespace whirligo {

inline constexpr unsigned char kBlockChar = 219;

struct Direction {
  std::int16_t dx = 0;
  std::int16_t dy = 0;
};

// One of the eight straight or diagonal steps, each equally likely: dx then
// dy, each -1 to +1, drawn again until they are not both 0.
Direction DrawDirection(TextConsole& console);

// The fills only set state and direction: the panel stays blank until its
// first step. The width is not used.
void FillSnake(PanelState& state, TextConsole& console, int panel, int width);
void StepSnake(PanelState& state, TextConsole& console, int panel, int width);
void FillBouncer(PanelState& state, TextConsole& console, int panel, int width);
void StepBouncer(PanelState& state, TextConsole& console, int panel, int width);

}  // namespace whirligo
