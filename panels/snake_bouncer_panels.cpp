#include "panels/snake_bouncer_panels.h"

#include <cstring>

#include "panels/phrase_makers.h"

namespace whirligo {

namespace {

constexpr std::size_t kSnakeBytes = 2 * kSnakeLength;

char AsByte(int value) { return static_cast<char>(static_cast<unsigned char>(value)); }
int FromByte(char byte) { return static_cast<unsigned char>(byte); }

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
  panel.state.resize(kSnakeBytes);
  for (std::size_t i = 0; i < kSnakeBytes; i += 2) {
    panel.state[i] = AsByte(panel.left);
    panel.state[i + 1] = AsByte(panel.top);
  }
  SetDirection(panel, console);
}

// The tail is erased before the head is drawn, so a head that lands on the
// tail cell shows. The trail shifts in place.
void StepSnake(PanelState& state, TextConsole& console, int p, int) {
  Panel& panel = state.panels.panel(p);
  char* cells = panel.state.data();
  int x = FromByte(cells[kSnakeBytes - 2]);
  int y = FromByte(cells[kSnakeBytes - 1]);
  Move(panel, console, x, y);
  Erase(console, FromByte(cells[0]), FromByte(cells[1]));
  DrawBlock(console, x, y);
  std::memmove(cells, cells + 2, kSnakeBytes - 2);
  cells[kSnakeBytes - 2] = AsByte(x);
  cells[kSnakeBytes - 1] = AsByte(y);
}

void FillBouncer(PanelState& state, TextConsole& console, int p, int) {
  Panel& panel = state.panels.panel(p);
  panel.state.resize(2);
  panel.state[0] = AsByte(panel.left);
  panel.state[1] = AsByte(panel.top);
  SetDirection(panel, console);
}

void StepBouncer(PanelState& state, TextConsole& console, int p, int) {
  Panel& panel = state.panels.panel(p);
  int x = FromByte(panel.state[0]);
  int y = FromByte(panel.state[1]);
  Erase(console, x, y);
  Move(panel, console, x, y);
  DrawBlock(console, x, y);
  panel.state[0] = AsByte(x);
  panel.state[1] = AsByte(y);
}

}  // namespace whirligo
