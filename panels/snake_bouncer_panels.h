// Wandering-block panels: Bouncer (one block) and Snake (a block dragging a
// trail of kSnakeLength cells). The block moves one cell per step and takes
// a fresh random direction whenever its next move would leave the interior.
//
// A Snake's state is a SnakeState, its trail oldest cell first and the head
// last; a Bouncer's a BouncerState, its one cell (panels/kind_records.h).
#pragma once

#include <cstdint>

#include "console/text_console.h"
#include "panels/kind_records.h"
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

SnakeState& SnakeOf(Panel& panel);
const SnakeState& SnakeOf(const Panel& panel);
BouncerState& BouncerOf(Panel& panel);
const BouncerState& BouncerOf(const Panel& panel);

// The fills only set state and direction: the panel stays blank until its
// first step. The width is not used.
void FillSnake(PanelState& state, TextConsole& console, int panel, int width);
// The steps need the panel's fill of their kind first.
void StepSnake(PanelState& state, TextConsole& console, int panel, int width);
void FillBouncer(PanelState& state, TextConsole& console, int panel, int width);
void StepBouncer(PanelState& state, TextConsole& console, int panel, int width);

}  // namespace whirligo
