#include "terminal/frame_writer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace whirligo {
namespace {

// A terminal whose control strings are easy to read: moves as <row,column>,
// colours as {F n} and {B n}.
TerminalStrings ReadableStrings() {
  TerminalStrings strings;
  strings.moveTo = [](int row, int column) { return "<" + std::to_string(row) + "," + std::to_string(column) + ">"; };
  strings.clear = "{CLEAR}";
  strings.attributesOff = "{OFF}";
  strings.bold = "{BOLD}";
  strings.lineDrawingOn = "{ACS}";
  strings.lineDrawingOff = "{/ACS}";
  strings.foreground = [](int colour) { return "{F" + std::to_string(colour) + "}"; };
  strings.background = [](int colour) { return "{B" + std::to_string(colour) + "}"; };
  return strings;
}

GlyphTable ReadableGlyphs() {
  GlyphTable glyphs;
  for (int code = 0; code < 256; ++code) {
    glyphs.text[code] = code >= 32 && code < 127 ? std::string(1, static_cast<char>(code)) : "#";
  }
  glyphs.text[196] = "q";
  glyphs.lineDrawing[196] = true;
  return glyphs;
}

ScreenGrid Grid(int columns, int rows) {
  ScreenGrid grid;
  grid.columns = columns;
  grid.rows = rows;
  return grid;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class FrameWriterTest : public ::testing::Test {
 protected:
  std::string Frame(const ScreenGrid& grid, int rows = 25, int columns = 80) {
    std::string out;
    writer.Frame(grid, rows, columns, out);
    return out;
  }
  FrameWriter writer{ReadableStrings(), ReadableGlyphs(), TerminalColourPlan(ColourDepth::k16)};
};

TEST_F(FrameWriterTest, TheFirstFrameClearsAndDrawsEveryCellInsideTheMarks) {
  ScreenGrid grid = Grid(80, 25);
  grid.at(1, 1).code = 'x';
  const std::string out = Frame(grid);
  ASSERT_EQ(out.rfind(kBeginFrame, 0), 0u);
  EXPECT_EQ(out.substr(out.size() - std::string(kEndFrame).size()), kEndFrame);
  EXPECT_NE(out.find("{OFF}{CLEAR}"), std::string::npos);
  // The clear leaves the cursor at the top left; then one move to the start
  // of each further row, and the cells of a row follow on.
  EXPECT_EQ(Count(out, "<"), 24u);
  EXPECT_EQ(Count(out, " ") + Count(out, "x"), 80u * 25u);
  EXPECT_EQ(Count(out, "{F7}"), 1u);
  EXPECT_EQ(Count(out, "{B0}"), 1u);
}

TEST_F(FrameWriterTest, OnlyWhatChangedIsSentAndNothingWhenNothingDid) {
  ScreenGrid grid = Grid(80, 25);
  Frame(grid);
  EXPECT_EQ(Frame(grid), "");
  grid.at(3, 10).code = 'x';
  grid.at(3, 11).code = 'y';
  grid.at(20, 1).code = 'z';
  EXPECT_EQ(Frame(grid), std::string(kBeginFrame) + "<2,9>xy<19,0>z" + kEndFrame);
  EXPECT_EQ(Frame(grid), "");
}

TEST_F(FrameWriterTest, ColoursAreSetOnlyWhenTheyChange) {
  ScreenGrid grid = Grid(80, 25);
  Frame(grid);
  grid.at(1, 1) = {'a', 14, 1};  // yellow on blue: bright 3, ANSI blue 4
  grid.at(1, 2) = {'b', 14, 1};
  grid.at(1, 3) = {'c', 14, 7};
  EXPECT_EQ(Frame(grid), std::string(kBeginFrame) + "<0,0>{F11}{B4}ab{B7}c" + kEndFrame);
}

TEST(FrameWriterColours, WithEightColoursBrightIsBoldAndBoldIsTurnedOffAgain) {
  FrameWriter writer(ReadableStrings(), ReadableGlyphs(), TerminalColourPlan(ColourDepth::k8));
  ScreenGrid grid = Grid(80, 25);
  std::string out;
  writer.Frame(grid, 25, 80, out);
  grid.at(1, 1) = {'a', 15, 1};
  grid.at(1, 2) = {'b', 7, 1};
  out.clear();
  writer.Frame(grid, 25, 80, out);
  EXPECT_EQ(out, std::string(kBeginFrame) + "<0,0>{BOLD}{B4}a{OFF}{F7}{B4}b" + kEndFrame);
}

// Direct colours go out as the standard sequences of their exact values,
// whatever the terminal's own colour strings are, and only when they change.
TEST(FrameWriterColours, DirectColoursAreSentAsTheirValues) {
  FrameWriter writer(ReadableStrings(), ReadableGlyphs(), DirectColourPlan());
  ScreenGrid grid = Grid(80, 25);
  std::string out;
  writer.Frame(grid, 25, 80, out);
  EXPECT_NE(out.find("\x1b[38;2;170;170;170m\x1b[48;2;0;0;0m"), std::string::npos);  // light grey on black
  EXPECT_EQ(out.find("{F"), std::string::npos);
  grid.at(1, 1) = {'a', 14, 1};  // yellow on blue
  grid.at(1, 2) = {'b', 14, 1};
  grid.at(1, 3) = {'c', 6, 1};  // brown on blue
  out.clear();
  writer.Frame(grid, 25, 80, out);
  EXPECT_EQ(
      out, std::string(kBeginFrame) + "<0,0>\x1b[38;2;255;255;85m\x1b[48;2;0;0;170mab\x1b[38;2;170;85;0mc" + kEndFrame);
}

TEST_F(FrameWriterTest, LineDrawingIsSwitchedOnAndOffAroundItsCells) {
  ScreenGrid grid = Grid(80, 25);
  Frame(grid);
  grid.at(5, 1).code = 196;
  grid.at(5, 2).code = 196;
  grid.at(5, 3).code = 'k';
  EXPECT_EQ(Frame(grid), std::string(kBeginFrame) + "<4,0>{ACS}qq{/ACS}k" + kEndFrame);
}

// A glyph shown in reverse video (the solid block without a line-drawing
// character of its own): reverse goes on before it, and off again, with
// every attribute and out of the line-drawing set first, before a cell that
// is not reversed; the cell's colours are set again after that.
TEST(FrameWriterReverse, ReverseVideoGoesOnAndOffAroundItsCells) {
  TerminalStrings strings = ReadableStrings();
  strings.reverse = "{REV}";
  GlyphTable glyphs = ReadableGlyphs();
  glyphs.text[219] = " ";
  glyphs.reverse[219] = true;
  FrameWriter writer(strings, glyphs, TerminalColourPlan(ColourDepth::k16));
  ScreenGrid grid = Grid(80, 25);
  std::string out;
  writer.Frame(grid, 25, 80, out);
  grid.at(2, 1) = {196, 7, 0};
  grid.at(2, 2) = {219, 7, 0};
  grid.at(2, 3) = {219, 7, 0};
  grid.at(2, 4) = {'k', 7, 0};
  out.clear();
  writer.Frame(grid, 25, 80, out);
  EXPECT_EQ(out, std::string(kBeginFrame) + "<1,0>{ACS}q{REV}{/ACS}  {OFF}{F7}{B0}k" + kEndFrame);
}

TEST_F(FrameWriterTest, ALargerTerminalCentresTheGridASmallerOneClipsIt) {
  ScreenGrid grid = Grid(80, 25);
  grid.at(1, 1).code = 'A';
  grid.at(25, 80).code = 'Z';
  std::string out = Frame(grid, 31, 100);
  EXPECT_NE(out.find("<3,10>{F7}{B0}A"), std::string::npos);
  EXPECT_NE(out.find("Z"), std::string::npos);
  EXPECT_EQ(Count(out, "<"), 25u);

  // 60 x 20: the top-left part, nothing written past the terminal's edges.
  out = Frame(grid, 20, 60);
  EXPECT_NE(out.find("{CLEAR}"), std::string::npos);  // a new size redraws all
  EXPECT_EQ(out.find("Z"), std::string::npos);
  EXPECT_EQ(Count(out, "<"), 19u);
  std::smatch move;
  std::string rest = out;
  while (std::regex_search(rest, move, std::regex("<(\\d+),(\\d+)>"))) {
    EXPECT_LT(std::stoi(move[1]), 20);
    EXPECT_LT(std::stoi(move[2]), 60);
    rest = move.suffix();
  }
  EXPECT_EQ(Frame(grid, 0, 0), "");  // a terminal of no size gets nothing
}

TEST(FrameWriterEdges, TheLastCellIsLeftAloneWhereWritingItWouldScroll) {
  TerminalStrings strings = ReadableStrings();
  strings.lastCellScrolls = true;
  FrameWriter writer(strings, ReadableGlyphs(), TerminalColourPlan(ColourDepth::k16));
  ScreenGrid grid = Grid(80, 25);
  grid.at(25, 79).code = 'Y';
  grid.at(25, 80).code = 'Z';
  std::string out;
  writer.Frame(grid, 25, 80, out);
  EXPECT_NE(out.find('Y'), std::string::npos);
  EXPECT_EQ(out.find('Z'), std::string::npos);
  // In a larger terminal the grid's last cell is not the terminal's.
  FrameWriter centred(strings, ReadableGlyphs(), TerminalColourPlan(ColourDepth::k16));
  out.clear();
  centred.Frame(grid, 26, 80, out);
  EXPECT_NE(out.find('Z'), std::string::npos);
}

// After the right edge the cursor's place is not assumed: the next cell gets
// a move of its own.
TEST_F(FrameWriterTest, TheCursorIsPlacedAgainAfterTheRightEdge) {
  ScreenGrid grid = Grid(80, 25);
  Frame(grid);
  grid.at(2, 80).code = 'r';
  grid.at(3, 1).code = 's';
  EXPECT_EQ(Frame(grid), std::string(kBeginFrame) + "<1,79>r<2,0>s" + kEndFrame);
  writer.Invalidate();
  EXPECT_NE(Frame(grid).find("{CLEAR}"), std::string::npos);
}

}  // namespace
}  // namespace whirligo

namespace whirligo {
namespace {

// Where writing the last cell would scroll, it is drawn by insertion: its
// glyph one column early, then the cell before it inserted ahead of it,
// with one insert-character or in insert mode; the first where there are
// both.
TEST(FrameWriterEdges, TheLastCellIsInsertedWhereTheTerminalCanInsert) {
  struct Case {
    const char* name;
    std::string character, modeOn, modeOff;
    std::string corner;  // what the frame ends with
  };
  const Case cases[] = {
      {"insert-character", "{ICH}", "", "", "<24,78>Z<24,78>{ICH}Y"},
      {"insert mode", "", "{SMIR}", "{RMIR}", "<24,78>Z<24,78>{SMIR}Y{RMIR}"},
      {"both", "{ICH}", "{SMIR}", "{RMIR}", "<24,78>Z<24,78>{ICH}Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalStrings strings = ReadableStrings();
    strings.lastCellScrolls = true;
    strings.insertCharacter = c.character;
    strings.insertModeOn = c.modeOn;
    strings.insertModeOff = c.modeOff;
    FrameWriter writer(strings, ReadableGlyphs(), TerminalColourPlan(ColourDepth::k16));
    ScreenGrid grid = Grid(80, 25);
    grid.at(25, 79).code = 'Y';
    grid.at(25, 80).code = 'Z';
    std::string out;
    writer.Frame(grid, 25, 80, out);
    EXPECT_EQ(out.substr(out.size() - c.corner.size() - std::string(kEndFrame).size()), c.corner + kEndFrame);
    // The last cell alone changed: both are drawn again, the same way.
    grid.at(25, 80).code = 'W';
    out.clear();
    writer.Frame(grid, 25, 80, out);
    std::string corner = c.corner;
    corner[corner.find('Z')] = 'W';
    EXPECT_EQ(out, std::string(kBeginFrame) + corner + kEndFrame);
    // The cell before it alone changed: written in its place, which
    // leaves the last cell where it is.
    grid.at(25, 79).code = 'V';
    out.clear();
    writer.Frame(grid, 25, 80, out);
    EXPECT_EQ(out, std::string(kBeginFrame) + "<24,78>V" + kEndFrame);
  }
  // Insert mode needs both of its strings.
  TerminalStrings half = ReadableStrings();
  half.lastCellScrolls = true;
  half.insertModeOn = "{SMIR}";
  FrameWriter writer(half, ReadableGlyphs(), TerminalColourPlan(ColourDepth::k16));
  ScreenGrid grid = Grid(80, 25);
  grid.at(25, 80).code = 'Z';
  std::string out;
  writer.Frame(grid, 25, 80, out);
  EXPECT_EQ(out.find('Z'), std::string::npos);
}

TEST_F(FrameWriterTest, FramesGoWithoutMarksWhereTheTerminalDoesNotKnowThem) {
  ScreenGrid grid = Grid(80, 25);
  writer.SetSynchronized(false);
  std::string out = Frame(grid);
  EXPECT_EQ(out.find(kBeginFrame), std::string::npos);
  EXPECT_EQ(out.find(kEndFrame), std::string::npos);
  EXPECT_EQ(out.rfind("{OFF}{CLEAR}", 0), 0u);
  grid.at(2, 2).code = 'x';
  EXPECT_EQ(Frame(grid), "<1,1>x");
  writer.SetSynchronized(true);
  grid.at(2, 2).code = 'y';
  EXPECT_EQ(Frame(grid), std::string(kBeginFrame) + "<1,1>y" + kEndFrame);
}

// Other glyphs draw the whole screen anew with them.
TEST_F(FrameWriterTest, OtherGlyphsRedrawEveryCell) {
  ScreenGrid grid = Grid(80, 25);
  grid.at(1, 1).code = 196;
  EXPECT_NE(Frame(grid).find("{ACS}q"), std::string::npos);
  GlyphTable ascii = ReadableGlyphs();
  ascii.text[196] = "-";
  ascii.lineDrawing[196] = false;
  writer.SetGlyphs(ascii, "{SO}", "{SI}");
  const std::string out = Frame(grid);
  EXPECT_NE(out.find("{CLEAR}"), std::string::npos);
  EXPECT_EQ(out.find("{ACS}"), std::string::npos);
  EXPECT_NE(out.find("-"), std::string::npos);
  EXPECT_EQ(Count(out, " ") + Count(out, "-"), 80u * 25u);
}

// The common cursor moves, written in place, are those the terminal's own
// string gives: counted from 1, with no padding, at every width of number.
TEST(FrameWriterMoves, AnsiMovesInPlaceAreTheTerminalsOwn) {
  struct Case {
    int row, column;
    const char* move;
  };
  for (const Case& c : {Case{0, 0, "\x1b[1;1H"}, Case{41, 216, "\x1b[42;217H"}, Case{8, 98, "\x1b[9;99H"},
                        Case{99, 999, "\x1b[100;1000H"}, Case{1233, 4, "\x1b[1234;5H"}}) {
    std::string out = "x";
    AppendAnsiMove(out, c.row, c.column);
    EXPECT_EQ(out, std::string("x") + c.move) << c.row << "," << c.column;
  }
  // A frame through the terminal's string and one written in place are the
  // same bytes, with the grid centred in a terminal large enough for moves
  // of four digits.
  TerminalStrings strings = ReadableStrings();
  strings.moveTo = [](int row, int column) {
    return "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
  };
  TerminalStrings inPlace = strings;
  inPlace.ansiMoves = true;
  FrameWriter through(strings, ReadableGlyphs(), TerminalColourPlan(ColourDepth::k16));
  FrameWriter written(inPlace, ReadableGlyphs(), TerminalColourPlan(ColourDepth::k16));
  ScreenGrid grid = Grid(255, 60);
  for (int terminalRows : {60, 2100}) {
    grid.at(1, 1).code = 'a';
    grid.at(30, 128).code = 'b';
    grid.at(60, 255).code = 'c';
    for (int frame = 0; frame < 2; ++frame) {
      std::string expected;
      std::string out;
      through.Frame(grid, terminalRows, 1500, expected);
      grid.MarkAllChanged();
      written.Frame(grid, terminalRows, 1500, out);
      EXPECT_EQ(out, expected) << terminalRows << " rows, frame " << frame;
      grid.at(2, 3).code = static_cast<unsigned char>('d' + frame);
    }
  }
}

}  // namespace
}  // namespace whirligo
