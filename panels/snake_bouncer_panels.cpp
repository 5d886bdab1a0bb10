#include "panels/snake_bouncer_panels.h"

#include <algorithm>
#include <variant>

#include "panels/phrase_makers.h"

namespace whirligo {

namespace {

std::int16_t Coordinate(int value) { return static_cast<std::int16_t>(value); }

void SetDirection(Panel& panel, TextConsole& console) {
  const Direction direction = DrawDirection(console);
  panel.dx = direction.dx;
  panel.dy = direction.dy;
}

bool Inside(const Panel& panel, int x, int y) {
  return x >= panel.left && x <= panel.right && y >= panel.top && y <= panel.bottom;
}

// From (x, y) one step in the panel's direction. A step that would leave the
// interior is taken back and a new direction is stored at once, as often as
// needed; from any cell at least three directions lead inside.
void Move(Panel& panel, TextConsole& console, int& x, int& y) {
  for (;;) {
    x += panel.dx;
    y += panel.dy;
    if (Inside(panel, x, y)) return;
    x -= panel.dx;
    y -= panel.dy;
    SetDirection(panel, console);
  }
}

void Erase(TextConsole& console, int x, int y) {
  console.MoveTo(y, x);
  console.WriteChar(' ');
}

void DrawBlock(TextConsole& console, int x, int y) {
  console.MoveTo(y, x);
  console.WriteChar(kBlockChar);
}

}  // namespace

SnakeState& SnakeOf(Panel& panel) { return RecordOf<SnakeState>(panel.state); }
const SnakeState& SnakeOf(const Panel& panel) { return RecordOf<SnakeState>(panel.state); }
BouncerState& BouncerOf(Panel& panel) { return RecordOf<BouncerState>(panel.state); }
const BouncerState& BouncerOf(const Panel& panel) { return RecordOf<BouncerState>(panel.state); }

Direction DrawDirection(TextConsole& console) {
  Direction direction;
  do {
    direction.dx = static_cast<std::int16_t>(RandomInt(console, 3) - 2);
    direction.dy = static_cast<std::int16_t>(RandomInt(console, 3) - 2);
  } while (direction.dx == 0 && direction.dy == 0);
  return direction;
}

// The whole trail starts folded into the interior's top-left cell.
void FillSnake(PanelState& state, TextConsole& console, int p, int) {
  Panel& panel = state.panels.panel(p);
  SnakeState snake;
  snake.trail.fill(Spot{panel.left, panel.top});
  SetRecord(panel.state, snake);
  SetDirection(panel, console);
}

// The tail is erased before the head is drawn, so a head that lands on the
// tail cell shows. The trail shifts in place.
void StepSnake(PanelState& state, TextConsole& console, int p, int) {
  Panel& panel = state.panels.panel(p);
  std::array<Spot, kSnakeLength>& trail = SnakeOf(panel).trail;
  int x = trail.back().x;
  int y = trail.back().y;
  Move(panel, console, x, y);
  Erase(console, trail.front().x, trail.front().y);
  DrawBlock(console, x, y);
  std::shift_left(trail.begin(), trail.end(), 1);
  trail.back() = Spot{Coordinate(x), Coordinate(y)};
}

void FillBouncer(PanelState& state, TextConsole& console, int p, int) {
  Panel& panel = state.panels.panel(p);
  SetRecord(panel.state, BouncerState{Spot{panel.left, panel.top}});
  SetDirection(panel, console);
}

void StepBouncer(PanelState& state, TextConsole& console, int p, int) {
  Panel& panel = state.panels.panel(p);
  Spot& block = BouncerOf(panel).block;
  int x = block.x;
  int y = block.y;
  Erase(console, x, y);
  Move(panel, console, x, y);
  DrawBlock(console, x, y);
  block = Spot{Coordinate(x), Coordinate(y)};
}

}  // namespace whirligo
