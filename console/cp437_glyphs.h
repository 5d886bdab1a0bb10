// The glyphs of the code page 437 character set, for showing the grid's
// codes on a terminal: the Unicode character of each code, and for terminals
// without UTF-8 a 7-bit ASCII stand-in and, where one fits, a character of the
// terminal's line-drawing set.
#pragma once

#include <string_view>

namespace whirligo {

// The Unicode character of a code (0 shows as a blank, 255 as a no-break
// space).
char32_t Cp437Unicode(unsigned char code);

// The same character as UTF-8, one to three bytes.
std::string_view Cp437Utf8(unsigned char code);

// A printable ASCII character (32-126) that stands in for the glyph.
char Cp437Ascii(unsigned char code);

// The letter of the terminal line-drawing set (as curses names them in
// acs_map: 'q' horizontal, 'x' vertical, 'l' upper left corner, ...) that
// shows the glyph best, or 0 when none does. Double rules map to the single
// ones, the set having no double rules.
char Cp437LineDrawing(unsigned char code);

}  // namespace whirligo
