// The glyphs of code page 437 for terminals without UTF-8: a 7-bit ASCII
// stand-in for every code and, where one fits, a character of the
// terminal's line-drawing set.
#pragma once

namespace whirligo {

// A printable ASCII character (32-126) that stands in for the glyph.
char Cp437Ascii(unsigned char code);

// The letter of the terminal line-drawing set (as curses names them in
// acs_map: 'q' horizontal, 'x' vertical, 'l' upper left corner, ...) that
// shows the glyph best, or 0 when none does. Double rules map to the single
// ones, the set having no double rules.
char Cp437LineDrawing(unsigned char code);

}  // namespace whirligo
