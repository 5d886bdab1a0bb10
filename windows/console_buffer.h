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

// How a console takes the window's right and bottom when the buffer
// information is set, though it always gives them inclusive: one further out
// (the Windows console: set as read, every set would shrink the window by a
// cell), or as given (Wine, which refuses the one further out).
enum class WindowConvention { kExclusive, kInclusive };

// The buffer information to set so that only the colour table changes to
// `table`: as read now, with the window as the convention takes it.
BufferColours ColoursToSet(const BufferColours& now, const ColourTable& table,
                           WindowConvention convention = WindowConvention::kExclusive);

// A screen buffer's information as the colour table's setting reads and
// writes it (the console, or a double in the tests).
class ColourTableAccess {
 public:
  virtual ~ColourTableAccess() = default;
  virtual bool Read(BufferColours* colours) = 0;
  virtual bool Write(const BufferColours& colours) = 0;
};

struct ColourTableResult {
  bool held = false;    // the table as asked, and the window as it was
  ColourTable shown{};  // the table the console has after the tries
};

// Sets the colour table to `table` and reads it back: in the Windows
// console's convention first, in the other where that set failed or did not
// hold (a window that moved counts as not held, and is put back).
ColourTableResult SetColourTable(ColourTableAccess& console, const ColourTable& table);

// For each colour number of the wanted table (by default the VGA's), the
// number of the console's colour nearest to it (squared distance of red, green and blue;
// a tie keeps the lower number): the colours drawn with where the VGA's
// table does not hold. With the VGA's table, each colour is its own.
using ColourMap = std::array<std::uint8_t, 16>;
ColourMap NearestColours(const ColourTable& shown, const ColourTable& wanted = VgaColourTable());

}  // namespace whirligo
