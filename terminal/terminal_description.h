// What the terminal's description (terminfo, for the terminal type in TERM)
// says the display needs: control strings, line-drawing characters, the
// keys' sequences, the number of colours, and the strings that enter and
// leave the full screen. Delays in its strings ("$<5>") are left out.
#pragma once

#include <string>
#include <vector>

#include "terminal/frame_writer.h"
#include "terminal/key_decoder.h"

namespace whirligo {

struct TerminalDescription {
  TerminalStrings strings;
  GlyphTable glyphs;
  std::vector<KeySequence> keys;
  int colours = 0;
  bool directColour = false;  // the RGB or Tc flag: 24-bit colour is taken
  // The alternate screen, the line-drawing set made reachable, the cursor
  // hidden, the keypad on.
  std::string enter;
  // All of that undone, in the reverse order, with the screen cleared (the
  // cursor at the top left) before the alternate screen is left.
  std::string leave;
  // Blanks the rest of the cursor's row ("" if the terminal cannot).
  std::string clearToLineEnd;
  // The cursor moves are "CSI row ; column H": the terminal takes the
  // questions of terminal_probe.h.
  bool ansi = false;
  // ASCII stand-ins for every glyph, for a terminal that draws Unicode's
  // box and block glyphs two columns wide (its line-drawing set is drawn
  // with the same glyphs, so it would not help).
  GlyphTable asciiGlyphs;
};

// Reads the description of the terminal type in TERM. `utf8`: the locale
// takes UTF-8, so glyphs are sent as their Unicode characters; otherwise as
// the terminal's line-drawing set and ASCII. Returns false, with the reason
// in `problem`, for a type that is unknown or cannot place the cursor.
bool ReadTerminalDescription(int outputFd, bool utf8, TerminalDescription* description, std::string* problem);

}  // namespace whirligo
