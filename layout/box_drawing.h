// Rules and rectangles in box-drawing characters, merged with the rules
// already on the screen.
#pragma once

#include <array>
#include <cstdint>

#include "console/text_console.h"

namespace whirligo {

// Arm masks: one bit per arm leaving a cell; a double arm is the single one
// times 16.
inline constexpr int kRightArm = 1;
inline constexpr int kLeftArm = 2;
inline constexpr int kDownArm = 4;
inline constexpr int kUpArm = 8;

// junctionTable[mask] is the character showing exactly those arms, or 0
// where none does; armsOf[code] is the mask of a character in the table,
// 0 for every other character.
struct JunctionTable {
  std::array<std::uint8_t, 256> junctionTable{};
  std::array<std::uint8_t, 256> armsOf{};
};
const JunctionTable& Junctions();

// Draws between the corner cells (column x1, row y1) and (x2, y2), in any
// order, in the console's current colours. Style 1 draws single rules and 2
// double rules, each cell merged with what it shows ("*" where no character
// has all the arms); 0 draws nothing; any other style draws the outline in
// the character of that code, overwriting what was there.
void DrawBox(TextConsole& console, int x1, int y1, int x2, int y2, int style);

}  // namespace whirligo
