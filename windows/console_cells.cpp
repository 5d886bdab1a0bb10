#include "windows/console_cells.h"

#include <algorithm>

#include "console/cp437_glyphs.h"
#include "terminal/terminal_glyphs.h"
#include "console/pc_palette.h"

namespace whirligo {

std::uint16_t CellAttribute(Palette palette, std::uint16_t userAttribute, int fg, int bg, const ColourMap& colours) {
  fg &= 15;
  bg &= 7;
  if (palette == Palette::kMono) {
    return static_cast<std::uint16_t>(userAttribute | (fg >= 8 ? kForegroundIntensity : 0));
  }
  if (IsPhosphor(palette)) {
    return colours[static_cast<std::size_t>(NearestPcColour(PhosphorInk(palette, fg)))];
  }
  if (palette == Palette::kPc) {
    fg = colours[static_cast<std::size_t>(fg)];
    bg = colours[static_cast<std::size_t>(bg)];
  }
  return static_cast<std::uint16_t>(fg | (bg << 4));
}

ConsoleGlyphs GlyphsShown(const std::function<bool(char16_t)>& fontHas) {
  ConsoleGlyphs glyphs{};
  for (std::size_t code = 0; code < glyphs.size(); ++code) {
    const auto own = static_cast<char16_t>(Cp437Unicode(static_cast<unsigned char>(code)));
    glyphs[code] = fontHas(own) ? own : static_cast<char16_t>(Cp437Ascii(static_cast<unsigned char>(code)));
  }
  return glyphs;
}

CellWrite CellFrame::Frame(const ScreenGrid& grid, int windowColumns, int windowRows) {
  CellWrite write;
  if (windowColumns < 1 || windowRows < 1) return write;
  if (grid.rows != shown_.rows || grid.columns != shown_.columns || windowColumns != shownWindowColumns_ ||
      windowRows != shownWindowRows_) {
    valid_ = false;
  }
  const int rows = std::min(grid.rows, windowRows);
  const int columns = std::min(grid.columns, windowColumns);
  int first = 1;
  int last = rows;
  if (valid_) {
    auto rowChanged = [&](int row) {
      return !std::equal(&grid.at(row, 1), &grid.at(row, 1) + columns, &shown_.at(row, 1));
    };
    while (first <= rows && !rowChanged(first)) ++first;
    if (first > rows) return write;
    while (!rowChanged(last)) --last;
  } else {
    write.clear = true;
    shown_.rows = grid.rows;
    shown_.columns = grid.columns;
    shownWindowColumns_ = windowColumns;
    shownWindowRows_ = windowRows;
    valid_ = true;
  }
  write.top = std::max(0, (windowRows - grid.rows) / 2) + first - 1;
  write.left = std::max(0, (windowColumns - grid.columns) / 2);
  write.rows = last - first + 1;
  write.columns = columns;
  write.cells.reserve(static_cast<std::size_t>(write.rows * columns));
  for (int row = first; row <= last; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const Cell& cell = grid.at(row, column);
      shown_.at(row, column) = cell;
      write.cells.push_back(
          {glyphs_[cell.code], CellAttribute(palette_, userAttribute_, cell.foreground, cell.background, colours_)});
    }
  }
  return write;
}

}  // namespace whirligo
