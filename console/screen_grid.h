// The 80-column text grid that the console draws into and a device presents.
#pragma once

#include <array>
#include <cstdint>

namespace whirligo {

inline constexpr int kColumns = 80;
inline constexpr int kMaxScreenRows = 50;

// One character cell: a code page 437 code with a PC foreground (0-15) and
// background (0-7).
struct Cell {
  std::uint8_t code = 32;
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// The cells of the screen, row-major, 1-based accessors. Rows beyond `rows`
// are kept blank and never shown.
struct ScreenGrid {
  int columns = kColumns;
  int rows = 25;
  std::array<Cell, kColumns * kMaxScreenRows> cells{};

  Cell& at(int row, int column) { return cells[(row - 1) * kColumns + (column - 1)]; }
  const Cell& at(int row, int column) const { return cells[(row - 1) * kColumns + (column - 1)]; }
};

}  // namespace whirligo
