// What the display reads and sets of a Windows console screen buffer, as
// plain values: the window (the visible part of the buffer), the size it
// gives the screen, and the colour table.
#pragma once

#include <array>
#include <cstdint>

#include "console/palette_choice.h"
#include "console/screen_fit.h"

namespace whirligo {

// A SMALL_RECT as the console gives it: inclusive, 0-based buffer cells.
struct WindowRect {
  int left = 0;
  int top = 0;
  int right = 79;
  int bottom = 24;

  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

constexpr int WindowColumns(const WindowRect& window) { return window.right - window.left + 1; }
constexpr int WindowRows(const WindowRect& window) { return window.bottom - window.top + 1; }

// The screen in a console window, by the rules of a terminal
// (console/screen_fit.h): the window is never resized.
constexpr ScreenSize ScreenForWindow(const WindowRect& window, int modeRows, bool fit) {
  return FitScreen(WindowColumns(window), WindowRows(window), modeRows, fit);
}

// The 16 colours of the console, COLORREF values (0x00BBGGRR).
using ColourTable = std::array<std::uint32_t, 16>;

// The VGA's own colours, the PC palette, as a colour table: entry n is PC
// colour n, the attribute's colour number. Under a phosphor palette the two
// entries nearest its tones hold the tones themselves (CellAttribute draws
// in those two).
ColourTable VgaColourTable(Palette palette = Palette::kPc);

// The parts of a CONSOLE_SCREEN_BUFFER_INFOEX that the display changes and
// puts back.
struct BufferColours {
  WindowRect window;
  ColourTable table{};
};

// The buffer information to set so that only the colour table changes to
// `table`: as read now, with the window's right and bottom one further out,
// since the console takes them as exclusive when set though it gives them
// inclusive (set as read, every set would shrink the window by a cell).
BufferColours ColoursToSet(const BufferColours& now, const ColourTable& table);

}  // namespace whirligo
