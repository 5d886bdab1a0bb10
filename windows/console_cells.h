// The classic console's way to show the grid, for a console without escape
// sequences: cells of a UTF-16 character and an attribute, written with
// WriteConsoleOutputW. Each frame is one write of the rows that changed,
// the grid centred in a larger window and clipped at the right and bottom
// of a smaller one, as the frame writer does on a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "console/palette_choice.h"
#include "console/screen_grid.h"
#include "windows/console_buffer.h"

namespace whirligo {

// A CHAR_INFO: the character and the attribute (foreground in bits 0-3,
// background in bits 4-7).
struct ConsoleCell {
  char16_t character = u' ';
  std::uint16_t attributes = 0x07;

  friend bool operator==(const ConsoleCell&, const ConsoleCell&) = default;
};

// The attribute bit that makes a foreground bright.
inline constexpr std::uint16_t kForegroundIntensity = 0x08;

// Each colour number drawn as itself.
inline constexpr ColourMap kOwnColours = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// The attribute of PC colours fg (0-15) on bg (0-7). The console's colour
// bits are the PC's own (1 blue, 2 green, 4 red, 8 bright), so the
// attribute is the PC's: the colour table decides what each number shows.
// With the PC's palette each number goes through `colours` (the console's
// colour nearest to it, where the VGA's table did not hold). Monochrome: the
// user's own attribute, bright where the PC colour is. A phosphor: the PC
// colour nearest its full tone for bright foregrounds, its dim tone for the
// others, on black (through `colours` as well).
std::uint16_t CellAttribute(Palette palette, std::uint16_t userAttribute, int fg, int bg,
                            const ColourMap& colours = kOwnColours);

// The character that shows each code page 437 code: its own where the
// console's font has it, else its ASCII stand-in (a raster font shows only
// the characters of the console's code page, and a question mark for the
// rest: on code page 850, say, some of the box-drawing characters).
using ConsoleGlyphs = std::array<char16_t, 256>;
ConsoleGlyphs GlyphsShown(const std::function<bool(char16_t)>& fontHas);

// One write of cells: `cells` holds `rows` x `columns` cells row by row, to
// go to the window's cells from (top, left), 0-based from the window's top
// left. `clear`: the whole window is blanked first, in the user's
// attribute (the margins around the grid stay so).
struct CellWrite {
  bool clear = false;
  int top = 0;
  int left = 0;
  int rows = 0;
  int columns = 0;
  std::vector<ConsoleCell> cells;
};

class CellFrame {
 public:
  CellFrame(Palette palette, std::uint16_t userAttribute) : palette_(palette), userAttribute_(userAttribute) {}

  // The write that shows `grid` in a window of the given size: every
  // visible row after a change of size or Invalidate(), else the rows from
  // the first that changed to the last; none (rows 0) when nothing did.
  CellWrite Frame(const ScreenGrid& grid, int windowColumns, int windowRows);

  void Invalidate() { valid_ = false; }

  // The characters the cells show (see GlyphsShown); the next frame draws
  // every row.
  void SetGlyphs(const ConsoleGlyphs& glyphs) {
    glyphs_ = glyphs;
    valid_ = false;
  }

  // The console's colour for each PC colour (see CellAttribute); the next
  // frame draws every row.
  void SetColours(const ColourMap& colours) {
    colours_ = colours;
    valid_ = false;
  }

 private:
  Palette palette_;
  std::uint16_t userAttribute_;
  ColourMap colours_ = kOwnColours;
  ConsoleGlyphs glyphs_ = GlyphsShown([](char16_t) { return true; });
  ScreenGrid shown_{};
  bool valid_ = false;
  int shownWindowColumns_ = 0;
  int shownWindowRows_ = 0;
};

}  // namespace whirligo
