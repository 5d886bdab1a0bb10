// The text grid that the console draws into and a device presents: any size
// from 40 x 10 to 1000 x 400 cells, 80 x 25 by default.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace whirligo {

// The default width, and the width of the help screen and the exit lines.
inline constexpr int kColumns = 80;
// The sizes a screen of the running display can have.
inline constexpr int kMinScreenColumns = 40;
inline constexpr int kMinScreenRows = 10;
inline constexpr int kMaxScreenColumns = 1000;
inline constexpr int kMaxScreenRows = 400;

// Half the columns by which a screen is wider than 80, rounded down: 0 for
// 80 and 81 columns, 1 for 82 and 83, -1 for 78 and 79, -20 for 40. What
// stands at a column of the 80-column screen moves by this much, in steps of
// one column every second column either way.
constexpr int HalfColumnsPastDefault(int columns) {
  const int past = columns - kColumns;
  return past >= 0 ? past / 2 : (past - 1) / 2;
}

// A screen size in cells.
struct ScreenSize {
  int columns = kColumns;
  int rows = 25;

  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// One character cell: a code page 437 code with a PC foreground (0-15) and
// background (0-7).
struct Cell {
  std::uint8_t code = 32;
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// The cells of the screen, row after row with no gap between them (row r
// starts at cell (r - 1) * columns), 1-based accessors. Cells past the
// screen's rows x columns are kept blank and never shown. The cells of the
// largest screen (1.2 MB) are held on the heap, so that a grid, and the
// console and frame writer that hold one, are small wherever they stand.
//
// The grid also knows which rows may have changed since the device last
// showed them, so that a frame compares only those: a row counts as
// changed from any writable access to one of its cells (at()), from
// MarkAllChanged (for writes to `cells` itself), and in a new grid; the
// device's frame writer takes the marks with TakeChanges.
struct ScreenGrid {
  int columns = kColumns;
  int rows = 25;
  std::vector<Cell> cells = std::vector<Cell>(static_cast<std::size_t>(kMaxScreenColumns) * kMaxScreenRows);

  int CellCount() const { return columns * rows; }
  Cell& at(int row, int column) {
    rowTaken_[static_cast<std::size_t>(row - 1)] = false;
    return cells[(row - 1) * columns + (column - 1)];
  }
  const Cell& at(int row, int column) const { return cells[(row - 1) * columns + (column - 1)]; }

  void MarkAllChanged() { rowTaken_.fill(false); }
  bool RowChanged(int row) const { return !rowTaken_[static_cast<std::size_t>(row - 1)]; }
  // Every row counts as shown as it stands now. The marks are the shower's
  // own business, not the cells', so a const grid can be taken.
  void TakeChanges() const { rowTaken_.fill(true); }

 private:
  mutable std::array<bool, kMaxScreenRows> rowTaken_{};
};

}  // namespace whirligo
