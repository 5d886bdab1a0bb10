// The Windows console as the frame writer sees it, where it takes escape
// sequences (virtual-terminal processing: Windows 10 and later, Windows
// Terminal): a description of its own, built in, since Windows has no
// terminal database. The console takes the xterm sequences the frame writer
// needs, 24-bit colour included, and Unicode text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/palette_choice.h"
#include "terminal/frame_writer.h"
#include "terminal/terminal_colours.h"

namespace whirligo {

struct ConsoleDescription {
  TerminalStrings strings;
  GlyphTable glyphs;  // code page 437 as Unicode, in UTF-8
  // The alternate screen with the cursor hidden, and both undone.
  std::string enter;
  std::string leave;
  // The cursor hidden, and shown with the attributes off (on a screen
  // buffer of the display's own, which needs no alternate screen).
  std::string hideCursor;
  std::string showCursor;
};

ConsoleDescription WindowsConsoleDescription();

// The colours for a palette choice: the console takes direct colour, so the
// PC's own exactly; its own 16, or none.
ColourPlan WindowsConsoleColourPlan(Palette palette);

// A frame cut before each of its cursor moves ("CSI row ; column H", and
// "CSI H"), for a console that can take it only in short pieces that each
// begin with a move. The pieces, joined, are the frame.
std::vector<std::string_view> PiecesAtMoves(std::string_view frame);

}  // namespace whirligo
