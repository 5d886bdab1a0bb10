// Presentation: the bytes that bring a terminal from what it shows to the
// grid. The grid is centred in a larger terminal and clipped at the right
// and bottom in a smaller one. Each frame is one text, to be sent in one
// write, inside synchronized-output marks (where the terminal knows them),
// so that the terminal shows it whole; a frame in which nothing changed is
// empty.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "console/screen_grid.h"
#include "terminal/synchronized_output.h"
#include "terminal/terminal_colours.h"

namespace whirligo {

// The control strings of a terminal, as its description gives them.
struct TerminalStrings {
  std::function<std::string(int row, int column)> moveTo;  // 0-based
  // The moves are the common "CSI row ; column H" (1-based), as
  // AppendAnsiMove writes them: the frame writer then writes them in place.
  bool ansiMoves = false;
  std::string clear;          // the whole screen blank, cursor home
  std::string attributesOff;  // plain text in the default colours
  std::string bold;
  std::string reverse;        // reverse video ("" if none)
  std::string lineDrawingOn;  // "" when the terminal has no line-drawing set
  std::string lineDrawingOff;
  std::function<std::string(int colour)> foreground;  // a palette number
  std::function<std::string(int colour)> background;
  // Writing the last cell of the bottom row would scroll the screen (auto
  // margins without the delayed wrap). That cell is then drawn by insertion
  // where the terminal can insert a character: its glyph written in the
  // column before, and the cell before it inserted there, which pushes it
  // into the last column. Else it is left alone.
  bool lastCellScrolls = false;
  std::string insertCharacter;  // inserts one blank at the cursor ("" if none)
  std::string insertModeOn;     // or characters written are inserted ("" if none)
  std::string insertModeOff;
};

// Appends the move to the 0-based row and column in its common form, "CSI
// row ; column H" with both counted from 1.
void AppendAnsiMove(std::string& out, int row, int column);

// How each code page 437 code is shown: its text, whether that text is a
// character of the line-drawing set, and whether it is shown in reverse
// video (the solid block as a space, where the line-drawing set has none).
struct GlyphTable {
  std::array<std::string, 256> text;
  std::array<bool, 256> lineDrawing{};
  std::array<bool, 256> reverse{};
};

class FrameWriter {
 public:
  FrameWriter(const TerminalStrings& strings, const GlyphTable& glyphs, const ColourPlan& colours);

  // Appends to `out` the frame that shows `grid` on a terminal of the given
  // size, or nothing when the terminal shows it already.
  void Frame(const ScreenGrid& grid, int terminalRows, int terminalColumns, std::string& out);

  // The next frame clears the terminal and draws every cell (after a resize,
  // a suspend, or output that may have been lost).
  void Invalidate() { valid_ = false; }

  // Frames inside synchronized-output marks or not (they are, at first).
  void SetSynchronized(bool marks) { synchronized_ = marks; }
  // Runs of at most `bytes` bytes: every cell that would take a run of text
  // since the last cursor move past that gets a move of its own, and every
  // frame's first cell one too, so the frame can be cut at its moves into
  // pieces no longer, each with its own place (0: no bound).
  void SetLongestRun(std::size_t bytes) { longestRun_ = bytes; }
  // Other glyphs and line-drawing strings; the next frame draws every cell.
  void SetGlyphs(const GlyphTable& glyphs, const std::string& lineDrawingOn, const std::string& lineDrawingOff);

 private:
  // Where the grid stands on the terminal: `top` rows and `left` columns
  // from its corner (0 where it does not fit), and the part of it shown.
  struct Placement {
    int top = 0;
    int left = 0;
    int rows = 0;
    int columns = 0;
    int terminalRows = 0;
    int terminalColumns = 0;
  };

  void StartOver(const ScreenGrid& grid, int terminalRows, int terminalColumns, std::string& out);
  void Row(const ScreenGrid& grid, int row, const Placement& place, bool redraw, std::string& out);
  void Cell(const whirligo::Cell& cell, std::string& out);
  void MoveTo(int y, int x, std::string& out);
  bool CanInsert() const;
  void LastCell(const whirligo::Cell& before, const whirligo::Cell& last, int y, int x, std::string& out);

  TerminalStrings strings_;
  GlyphTable glyphs_;

  std::array<std::array<Pen, 8>, 16> penOf_{};
  // The control strings that set each PC foreground and background colour
  // ("" for one the pens leave to the terminal).
  std::array<std::string, 16> foregroundText_;
  std::array<std::string, 8> backgroundText_;
  ScreenGrid shown_{};
  bool valid_ = false;
  bool synchronized_ = true;
  int shownTerminalRows_ = 0;
  int shownTerminalColumns_ = 0;

  // What the terminal is set to; every frame that redraws all starts from
  // plain text, so this is known from the first frame on.
  Pen pen_{};
  bool lineDrawing_ = false;
  int cursorRow_ = -1;  // -1: unknown
  int cursorColumn_ = -1;
  std::size_t longestRun_ = 0;
  std::size_t runStart_ = 0;  // where in the frame the last move began
};

}  // namespace whirligo
