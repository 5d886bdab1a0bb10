#include "layout/box_drawing.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

// The UTF-8 glyph of a code: ASCII as itself, the box-drawing codes 179 to
// 219 as their glyphs, anything else as "?".
std::string Glyph(int code) {
  static constexpr const char* kBoxGlyphs[] = {"│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐", "└",
                                               "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬",
                                               "╧", "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█"};
  if (code >= 32 && code < 127) return std::string(1, static_cast<char>(code));
  if (code >= 179 && code <= 219) return kBoxGlyphs[code - 179];
  return "?";
}

int GlyphCount(const std::string& utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string Render(const TextConsole& console, int row, int column, int width) {
  std::string text;
  for (int x = column; x < column + width; ++x) text += Glyph(console.CharAt(row, x));
  return text;
}

int NonBlankCells(const TextConsole& console) {
  int count = 0;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= kColumns; ++x) count += console.CharAt(y, x) != 32;
  return count;
}

struct Poke {
  int row, column, code;
};
struct Box {
  int x1, y1, x2, y2, style;
};

// Each case starts on a blank 25-row screen, writes some characters, draws
// some boxes, and compares a window of the screen, whose top-left cell is
// (row, column), with a picture; the rest of the screen stays blank.
struct BoxCase {
  const char* name;
  std::vector<Poke> before;
  std::vector<Box> boxes;
  int row, column;
  std::vector<std::string> picture;
};

class BoxDrawingTest : public ::testing::Test {
 protected:
  ScriptedDevice device;
  TextConsole console{device};
};

TEST_F(BoxDrawingTest, DrawsAndMergesRules) {
  const BoxCase cases[] = {
      {"single rectangle", {}, {{3, 2, 8, 5, 1}}, 2, 3, {"┌────┐", "│    │", "│    │", "└────┘"}},
      {"double rectangle", {}, {{3, 2, 8, 5, 2}}, 2, 3, {"╔════╗", "║    ║", "║    ║", "╚════╝"}},
      {"corners in reverse order", {}, {{8, 5, 3, 2, 1}}, 2, 3, {"┌────┐", "│    │", "│    │", "└────┘"}},
      {"horizontal rule ends on blanks", {}, {{3, 2, 8, 2, 1}}, 2, 3, {"*────*"}},
      {"vertical rule ends on blanks", {}, {{3, 2, 3, 5, 2}}, 2, 3, {"*", "║", "║", "*"}},
      {"rule ends on a letter and an asterisk", {{2, 3, 'x'}, {2, 8, '*'}}, {{3, 2, 8, 2, 1}}, 2, 3, {"*────*"}},
      {"single cell on a blank", {}, {{3, 2, 3, 2, 1}}, 2, 3, {"*"}},
      {"single cell onto a horizontal rule", {{2, 3, 196}}, {{3, 2, 3, 2, 1}}, 2, 3, {"┼"}},
      {"separators inside a double frame",
       {},
       {{2, 2, 9, 6, 2}, {2, 4, 9, 4, 1}, {5, 2, 5, 6, 1}},
       2,
       2,
       {"╔══╤═══╗", "║  │   ║", "╟──┼───╢", "║  │   ║", "╚══╧═══╝"}},
      {"vertical rule between single rules",
       {},
       {{2, 2, 9, 2, 1}, {2, 6, 9, 6, 1}, {5, 2, 5, 6, 1}},
       2,
       2,
       {"*──┬───*", "   │    ", "   │    ", "   │    ", "*──┴───*"}},
      {"single horizontal across double vertical",
       {},
       {{5, 2, 5, 6, 2}, {2, 4, 9, 4, 1}},
       2,
       2,
       {"   *    ", "   ║    ", "*──╫───*", "   ║    ", "   *    "}},
      {"double horizontal across single vertical",
       {},
       {{2, 4, 9, 4, 2}, {5, 2, 5, 6, 1}},
       2,
       2,
       {"   *    ", "   │    ", "*══╪═══*", "   │    ", "   *    "}},
      {"double rectangle over a single one",
       {},
       {{3, 2, 8, 5, 1}, {3, 2, 8, 5, 2}},
       2,
       3,
       {"******", "*    *", "*    *", "******"}},
      {"single rule through a double cross", {{2, 5, 206}}, {{3, 2, 8, 2, 1}}, 2, 3, {"*────*"}},
      {"rectangles sharing an edge",
       {},
       {{3, 2, 6, 5, 1}, {6, 2, 9, 5, 1}},
       2,
       3,
       {"┌──┬──┐", "│  │  │", "│  │  │", "└──┴──┘"}},
      {"outline in blocks replaces what was there",
       {{2, 3, 'x'}, {3, 8, 196}, {3, 5, 'y'}},
       {{3, 2, 8, 5, 219}},
       2,
       3,
       {"██████", "█ y  █", "█    █", "██████"}},
      {"style 0 draws nothing", {{3, 5, 'y'}}, {{3, 2, 8, 5, 0}}, 2, 3, {"      ", "  y   ", "      ", "      "}},
      // The four corners whose horizontal and vertical arms differ in style.
      {"╒ keeps its down arm", {{3, 3, 213}}, {{3, 3, 3, 5, 1}}, 3, 3, {"╒", "│", "*"}},
      {"╒ with an up arm", {{4, 3, 213}}, {{3, 2, 3, 4, 1}}, 2, 3, {"*", "│", "╞"}},
      {"╕ keeps its down arm", {{3, 3, 184}}, {{3, 3, 3, 5, 1}}, 3, 3, {"╕", "│", "*"}},
      {"╕ with an up arm", {{4, 3, 184}}, {{3, 2, 3, 4, 1}}, 2, 3, {"*", "│", "╡"}},
      {"╓ keeps its right arm", {{2, 3, 214}}, {{3, 2, 6, 2, 1}}, 2, 3, {"╓──*"}},
      {"╓ with a left arm", {{2, 6, 214}}, {{3, 2, 6, 2, 1}}, 2, 3, {"*──╥"}},
      {"╖ keeps its left arm", {{2, 6, 183}}, {{3, 2, 6, 2, 1}}, 2, 3, {"*──╖"}},
      {"╖ with a right arm", {{2, 3, 183}}, {{3, 2, 6, 2, 1}}, 2, 3, {"╥──*"}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    console.SetColour(7, 0);
    console.ClearScreen();
    for (const Poke& poke : c.before) {
      console.MoveTo(poke.row, poke.column);
      console.WriteChar(static_cast<unsigned char>(poke.code));
    }
    for (const Box& box : c.boxes) DrawBox(console, box.x1, box.y1, box.x2, box.y2, box.style);
    int shown = 0;
    for (std::size_t i = 0; i < c.picture.size(); ++i) {
      const int width = GlyphCount(c.picture[i]);
      const std::string got = Render(console, c.row + static_cast<int>(i), c.column, width);
      EXPECT_EQ(got, c.picture[i]) << "row " << i << ": got [" << got << "], want [" << c.picture[i] << "]";
      for (int x = 0; x < width; ++x) shown += console.CharAt(c.row + static_cast<int>(i), c.column + x) != 32;
    }
    EXPECT_EQ(NonBlankCells(console), shown) << "cells written outside the picture";
  }
}

TEST_F(BoxDrawingTest, FrameOfTheWholeScreenScrollsNothing) {
  console.ClearScreen();
  DrawBox(console, 80, 25, 1, 1, 2);
  EXPECT_EQ(Render(console, 1, 1, 3), "╔══");
  EXPECT_EQ(Render(console, 1, 78, 3), "══╗");
  EXPECT_EQ(Render(console, 25, 1, 3), "╚══");
  EXPECT_EQ(Render(console, 25, 78, 3), "══╝");
  EXPECT_EQ(Render(console, 13, 1, 2), "║ ");
  EXPECT_EQ(Render(console, 13, 79, 2), " ║");
}

TEST_F(BoxDrawingTest, WritesInTheCurrentColoursAndKeepsThem) {
  console.SetColour(7, 0);
  console.ClearScreen();
  console.SetColour(12, 5);
  DrawBox(console, 3, 2, 8, 5, 1);
  DrawBox(console, 20, 2, 30, 5, 219);
  EXPECT_EQ(console.Foreground(), 12);
  EXPECT_EQ(console.Background(), 5);
  for (int y = 1; y <= 25; ++y) {
    for (int x = 1; x <= kColumns; ++x) {
      const Cell& cell = console.Grid().at(y, x);
      const bool drawn = cell.code != 32;
      EXPECT_EQ(cell.foreground, drawn ? 12 : 7) << y << "," << x;
      EXPECT_EQ(cell.background, drawn ? 5 : 0) << y << "," << x;
    }
  }
}

TEST(JunctionTableTest, EveryEntryReadsBackAsItsOwnMask) {
  const JunctionTable& table = Junctions();
  const std::vector<std::pair<int, int>> expected = {
      {3, 196},   {5, 218},   {6, 191},   {7, 194},   {9, 192},   {10, 217},  {11, 193},  {12, 179},
      {13, 195},  {14, 180},  {15, 197},  {20, 213},  {24, 212},  {28, 198},  {36, 184},  {40, 190},
      {44, 181},  {48, 205},  {52, 209},  {56, 207},  {60, 216},  {65, 214},  {66, 183},  {67, 210},
      {80, 201},  {96, 187},  {112, 203}, {129, 211}, {130, 189}, {131, 208}, {144, 200}, {160, 188},
      {176, 202}, {192, 186}, {193, 199}, {194, 182}, {195, 215}, {208, 204}, {224, 185}, {240, 206},
  };
  std::vector<std::pair<int, int>> entries;
  std::set<int> codes;
  for (int mask = 0; mask < 256; ++mask) {
    const int code = table.junctionTable[static_cast<std::size_t>(mask)];
    if (code == 0) continue;
    entries.emplace_back(mask, code);
    EXPECT_TRUE(codes.insert(code).second) << "code " << code << " appears twice";
    EXPECT_EQ(table.armsOf[static_cast<std::size_t>(code)], mask) << "code " << code;
  }
  EXPECT_EQ(entries, expected);
  int withArms = 0;
  for (int code = 0; code < 256; ++code) withArms += table.armsOf[static_cast<std::size_t>(code)] != 0;
  EXPECT_EQ(withArms, static_cast<int>(expected.size()));
}

}  // namespace
}  // namespace whirligo
