#include "terminal/frame_writer.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace whirligo {

// Rows are compared as bytes.
static_assert(std::has_unique_object_representations_v<Cell>);

namespace {

// The control string of a colour: a palette number through the terminal's
// own string, a direct colour as the standard sequence.
std::string ColourText(const TerminalStrings& strings, bool foreground, const TerminalColour& colour) {
  switch (colour.kind()) {
    case TerminalColour::Kind::kDefault:
      return std::string();
    case TerminalColour::Kind::kIndex:
      return foreground ? strings.foreground(colour.index()) : strings.background(colour.index());
    case TerminalColour::Kind::kDirect:
      return DirectColourText(foreground, colour.rgb());
  }
  return std::string();
}

// Writes the decimal digits of n >= 0 backwards, ending before `end`;
// returns where they begin.
char* DigitsBefore(char* end, int n) {
  do {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  return end;
}

}  // namespace

void AppendAnsiMove(std::string& out, int row, int column) {
  // Built from the end: 'H', the column, ';', the row, then CSI.
  char text[32];
  char* end = text + sizeof text;
  char* at = end;
  *--at = 'H';
  at = DigitsBefore(at, column + 1);
  *--at = ';';
  at = DigitsBefore(at, row + 1);
  *--at = '[';
  *--at = '\x1b';
  out.append(at, static_cast<std::size_t>(end - at));
}

FrameWriter::FrameWriter(const TerminalStrings& strings, const GlyphTable& glyphs, const ColourPlan& colours)
    : strings_(strings), glyphs_(glyphs) {
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) penOf_[fg][bg] = PenFor(colours, fg, bg);
  }
  for (int fg = 0; fg < 16; ++fg) foregroundText_[fg] = ColourText(strings_, true, penOf_[fg][0].foreground);
  for (int bg = 0; bg < 8; ++bg) backgroundText_[bg] = ColourText(strings_, false, penOf_[0][bg].background);
}

void FrameWriter::Frame(const ScreenGrid& grid, int terminalRows, int terminalColumns, std::string& out) {
  if (terminalRows < 1 || terminalColumns < 1) return;
  if (grid.rows != shown_.rows || grid.columns != shown_.columns || terminalRows != shownTerminalRows_ ||
      terminalColumns != shownTerminalColumns_) {
    valid_ = false;
  }
  const Placement place{.top = std::max(0, (terminalRows - grid.rows) / 2),
                        .left = std::max(0, (terminalColumns - grid.columns) / 2),
                        .rows = std::min(grid.rows, terminalRows),
                        .columns = std::min(grid.columns, terminalColumns),
                        .terminalRows = terminalRows,
                        .terminalColumns = terminalColumns};
  const std::size_t start = out.size();
  runStart_ = start;
  // Bounded runs are cut at their moves: the first run of a frame starts
  // with one too, wherever the cursor was left.
  if (longestRun_ != 0) cursorRow_ = cursorColumn_ = -1;
  if (synchronized_) out += kBeginFrame;
  const std::size_t empty = out.size();
  const bool redraw = !valid_;
  if (redraw) StartOver(grid, terminalRows, terminalColumns, out);
  // Only the rows written since the last frame can differ from what the
  // terminal shows, unless it is drawn anew.
  for (int row = 1; row <= place.rows; ++row) {
    if (redraw || grid.RowChanged(row)) Row(grid, row, place, redraw, out);
  }
  grid.TakeChanges();
  valid_ = true;
  if (out.size() == empty) {
    out.resize(start);
    return;
  }
  if (synchronized_) out += kEndFrame;
}

// A frame that draws all: the terminal cleared in its own colours (the
// margins around the grid stay so) and the state it is in known again.
void FrameWriter::StartOver(const ScreenGrid& grid, int terminalRows, int terminalColumns, std::string& out) {
  out += strings_.attributesOff;
  if (lineDrawing_) out += strings_.lineDrawingOff;
  out += strings_.clear;
  pen_ = Pen{};
  lineDrawing_ = false;
  cursorRow_ = cursorColumn_ = 0;
  shown_.rows = grid.rows;
  shown_.columns = grid.columns;
  shownTerminalRows_ = terminalRows;
  shownTerminalColumns_ = terminalColumns;
}

// The cells of one row of the grid that differ from what the terminal
// shows (all of them when `redraw`).
void FrameWriter::Row(const ScreenGrid& grid, int row, const Placement& place, bool redraw, std::string& out) {
  // The shown grid has the grid's size (else this frame redraws all), so a
  // row starts at the same cell in both.
  const std::size_t first = static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(grid.columns);
  const whirligo::Cell* cells = grid.cells.data() + first;
  whirligo::Cell* shownCells = shown_.cells.data() + first;
  // Most rows written since the last frame hold what they held.
  if (!redraw && std::memcmp(cells, shownCells, static_cast<std::size_t>(place.columns) * sizeof *cells) == 0) return;
  const int y = place.top + row - 1;
  for (int column = 1; column <= place.columns; ++column) {
    const whirligo::Cell& cell = cells[column - 1];
    whirligo::Cell& shown = shownCells[column - 1];
    if (!redraw && cell == shown) continue;
    const int x = place.left + column - 1;
    if (strings_.lastCellScrolls && y == place.terminalRows - 1 && x == place.terminalColumns - 1) {
      if (column > 1 && CanInsert()) {
        LastCell(cells[column - 2], cell, y, x, out);
        shown = cell;
      }
      continue;
    }
    // The most a cell's text takes: both colours, the bold or its end, the
    // line-drawing switch and the glyph.
    constexpr std::size_t kLongestCell = 56;
    const bool runEnds = longestRun_ != 0 && out.size() - runStart_ + kLongestCell > longestRun_;
    if (y != cursorRow_ || x != cursorColumn_ || runEnds) {
      runStart_ = out.size();
      MoveTo(y, x, out);
    }
    Cell(cell, out);
    shown = cell;
    cursorRow_ = y;
    cursorColumn_ = x + 1;
    // At the right edge the cursor waits to wrap: where it is next is
    // the terminal's affair.
    if (cursorColumn_ >= place.terminalColumns) cursorRow_ = cursorColumn_ = -1;
  }
}

void FrameWriter::SetGlyphs(const GlyphTable& glyphs, const std::string& lineDrawingOn,
                            const std::string& lineDrawingOff) {
  glyphs_ = glyphs;
  strings_.lineDrawingOn = lineDrawingOn;
  strings_.lineDrawingOff = lineDrawingOff;
  valid_ = false;
}

bool FrameWriter::CanInsert() const {
  return !strings_.insertCharacter.empty() || (!strings_.insertModeOn.empty() && !strings_.insertModeOff.empty());
}

// The bottom-right cell at (y, x) where writing there would scroll: `last`
// written one column early, then `before` inserted ahead of it.
void FrameWriter::LastCell(const whirligo::Cell& before, const whirligo::Cell& last, int y, int x, std::string& out) {
  MoveTo(y, x - 1, out);
  Cell(last, out);
  MoveTo(y, x - 1, out);
  if (!strings_.insertCharacter.empty()) {
    out += strings_.insertCharacter;
    Cell(before, out);
  } else {
    out += strings_.insertModeOn;
    Cell(before, out);
    out += strings_.insertModeOff;
  }
  cursorRow_ = cursorColumn_ = -1;
}

void FrameWriter::MoveTo(int y, int x, std::string& out) {
  if (strings_.ansiMoves) {
    AppendAnsiMove(out, y, x);
  } else {
    out += strings_.moveTo(y, x);
  }
}

void FrameWriter::Cell(const whirligo::Cell& cell, std::string& out) {
  Pen pen = penOf_[cell.foreground & 15][cell.background & 7];
  pen.reverse = glyphs_.reverse[cell.code];
  if (pen != pen_) {
    if ((pen_.bold && !pen.bold) || (pen_.reverse && !pen.reverse)) {
      // Bold and reverse video end only with all attributes. Not every
      // terminal leaves the line-drawing set with them, so that is left
      // first.
      if (lineDrawing_) out += strings_.lineDrawingOff;
      out += strings_.attributesOff;
      pen_ = Pen{};
      lineDrawing_ = false;
    }
    if (pen.bold && !pen_.bold) out += strings_.bold;
    if (pen.reverse && !pen_.reverse) out += strings_.reverse;
    if (pen.foreground.IsSet() && pen.foreground != pen_.foreground) out += foregroundText_[cell.foreground & 15];
    if (pen.background.IsSet() && pen.background != pen_.background) out += backgroundText_[cell.background & 7];
    pen_ = pen;
  }
  const bool lineDrawing = glyphs_.lineDrawing[cell.code];
  if (lineDrawing != lineDrawing_) {
    out += lineDrawing ? strings_.lineDrawingOn : strings_.lineDrawingOff;
    lineDrawing_ = lineDrawing;
  }
  out += glyphs_.text[cell.code];
}

}  // namespace whirligo
