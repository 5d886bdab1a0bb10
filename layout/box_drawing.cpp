#include "layout/box_drawing.h"

#include <utility>

namespace whirligo {

namespace {

struct Entry {
  std::uint8_t mask;
  std::uint8_t code;
};

constexpr Entry kEntries[] = {
    {3, 196},   {5, 218},   {6, 191},   {7, 194},   {9, 192},   {10, 217},  {11, 193},  {12, 179},
    {13, 195},  {14, 180},  {15, 197},  {20, 213},  {24, 212},  {28, 198},  {36, 184},  {40, 190},
    {44, 181},  {48, 205},  {52, 209},  {56, 207},  {60, 216},  {65, 214},  {66, 183},  {67, 210},
    {80, 201},  {96, 187},  {112, 203}, {129, 211}, {130, 189}, {131, 208}, {144, 200}, {160, 188},
    {176, 202}, {192, 186}, {193, 199}, {194, 182}, {195, 215}, {208, 204}, {224, 185}, {240, 206},
};

constexpr JunctionTable BuildJunctions() {
  JunctionTable table{};
  for (const Entry& entry : kEntries) {
    table.junctionTable[entry.mask] = entry.code;
    table.armsOf[entry.code] = entry.mask;
  }
  return table;
}

constexpr JunctionTable kJunctions = BuildJunctions();

// Adds arms to the cell at (row y, column x) and writes the character that
// shows the old arms and the new together.
void Merge(TextConsole& console, int y, int x, int arms) {
  const int old = kJunctions.armsOf[static_cast<std::size_t>(console.CharAt(y, x) & 255)];
  const std::uint8_t code = kJunctions.junctionTable[static_cast<std::size_t>((old | arms) & 255)];
  console.MoveTo(y, x);
  console.WriteChar(code != 0 ? code : static_cast<unsigned char>('*'));
}

void DrawRules(TextConsole& console, int x1, int y1, int x2, int y2, int f) {
  if (x1 == x2) {
    Merge(console, y1, x1, kDownArm * f);
    Merge(console, y2, x1, kUpArm * f);
  }
  if (y1 == y2) {
    Merge(console, y1, x1, kRightArm * f);
    Merge(console, y1, x2, kLeftArm * f);
  }
  if (x1 != x2 && y1 != y2) {
    Merge(console, y1, x1, (kRightArm | kDownArm) * f);
    Merge(console, y1, x2, (kLeftArm | kDownArm) * f);
    Merge(console, y2, x1, (kRightArm | kUpArm) * f);
    Merge(console, y2, x2, (kLeftArm | kUpArm) * f);
  }
  for (int x = x1 + 1; x <= x2 - 1; ++x) {
    Merge(console, y1, x, (kRightArm | kLeftArm) * f);
    Merge(console, y2, x, (kRightArm | kLeftArm) * f);
  }
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    Merge(console, y, x1, (kDownArm | kUpArm) * f);
    Merge(console, y, x2, (kDownArm | kUpArm) * f);
  }
}

void DrawOutline(TextConsole& console, int x1, int y1, int x2, int y2, unsigned char code) {
  for (int y = y1; y <= y2; ++y) {
    console.MoveTo(y, x1);
    console.WriteChar(code);
    console.MoveTo(y, x2);
    console.WriteChar(code);
  }
  console.MoveTo(y1, x1);
  console.WriteRepeated(code, x2 - x1 + 1);
  console.MoveTo(y2, x1);
  console.WriteRepeated(code, x2 - x1 + 1);
}

}  // namespace

const JunctionTable& Junctions() { return kJunctions; }

void DrawBox(TextConsole& console, int x1, int y1, int x2, int y2, int style) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (style == 1 || style == 2) {
    DrawRules(console, x1, y1, x2, y2, 15 * style - 14);
  } else if (style != 0) {
    DrawOutline(console, x1, y1, x2, y2, static_cast<unsigned char>(style));
  }
}

}  // namespace whirligo
