#include "web/page_document.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/cp437_text.h"
#include "console/escaped_text.h"
#include "console/utf8.h"

namespace whirligo {

namespace {

constexpr int kFewestColumns = 20;

int DeviceWidth(PageWindow window) {
  return std::max(1, static_cast<int>(std::floor(window.width * window.ratio + 1e-6)));
}

// One row's cells, without its trailing blanks.
std::vector<Cell> RowCells(const ScreenGrid& grid, int row) {
  std::vector<Cell> cells;
  for (int column = 1; column <= grid.columns; ++column) cells.push_back(grid.at(row, column));
  while (!cells.empty() && cells.back().code == ' ') cells.pop_back();
  return cells;
}

// A row's cells in lines of at most `columns`: each line ends before the
// last blank that lets it fit, or where it is full when it holds no blank;
// the blank a line ends at is dropped. An empty row is one empty line.
std::vector<std::vector<Cell>> Wrapped(const std::vector<Cell>& cells, int columns) {
  std::vector<std::vector<Cell>> lines;
  std::size_t from = 0;
  const auto width = static_cast<std::size_t>(columns);
  while (cells.size() - from > width) {
    std::size_t end = from + width;
    std::size_t blank = end;
    while (blank > from && cells[blank].code != ' ') --blank;
    const bool atBlank = blank > from;
    if (atBlank) end = blank;
    lines.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(from),
                       cells.begin() + static_cast<std::ptrdiff_t>(end));
    from = end;
    while (atBlank && from < cells.size() && cells[from].code == ' ') ++from;
  }
  lines.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(from), cells.end());
  return lines;
}

// The codes that show a character of escaped UTF-8 text on the screen.
std::string ShownCodes(std::string_view character) {
  if (character == "\u2026") return "...";
  const Cp437Text codes = Cp437OfUtf8(character);
  return codes.problem.empty() ? codes.codes : EscapedForAscii(character);
}

}  // namespace

int LegibleScale(PageWindow window) { return std::max(1, static_cast<int>(std::ceil(window.ratio - 1e-9))); }

std::unique_ptr<ScreenGrid> DocumentGrid(const ScreenGrid& grid, PageWindow window) {
  auto shown = std::make_unique<ScreenGrid>();
  const int fits = DeviceWidth(window) / LegibleScale(window) / kCellWidth;
  if (fits >= grid.columns) {
    *shown = grid;
    return shown;
  }
  const int columns = std::max(kFewestColumns, fits);
  std::vector<std::vector<Cell>> lines;
  for (int row = 1; row <= grid.rows; ++row) {
    for (std::vector<Cell>& line : Wrapped(RowCells(grid, row), columns)) lines.push_back(std::move(line));
  }
  // The grid's blank rows at the end are the screen's own, not text.
  while (lines.size() > static_cast<std::size_t>(grid.rows) && lines.back().empty()) lines.pop_back();
  shown->columns = columns;
  shown->rows = std::min(kMaxScreenRows, std::max(grid.rows, static_cast<int>(lines.size())));
  Cell blank = grid.at(1, 1);
  blank.code = ' ';
  for (int row = 1; row <= shown->rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const auto at = static_cast<std::size_t>(row - 1);
      const auto across = static_cast<std::size_t>(column - 1);
      shown->at(row, column) = at < lines.size() && across < lines[at].size() ? lines[at][across] : blank;
    }
  }
  return shown;
}

PagePicture DocumentPicture(PageWindow window, ScreenSize grid) {
  PagePicture picture = PicturePage(window, {}, grid, 0);
  const int legible = LegibleScale(window);
  const int across = DeviceWidth(window) / picture.width;
  if (across < 1 || (!picture.smooth && picture.scale * picture.enlarge >= std::min(legible, across))) return picture;
  // Taller than the window at the legible scale: that scale, or the largest
  // the window's width holds below it, and the page scrolls.
  return PicturePage({window.width, picture.height * std::min(legible, across) / window.ratio + 1.0, window.ratio}, {},
                     grid, std::min(legible, across));
}

std::unique_ptr<ScreenGrid> RefusalGrid(std::string_view refusal) {
  std::vector<Cell> cells;
  for (std::size_t at = 0; at < refusal.size();) {
    const std::size_t length = std::max<std::size_t>(1, ReadUtf8(refusal.substr(at)).length);
    for (const char code : ShownCodes(refusal.substr(at, length))) cells.push_back({static_cast<std::uint8_t>(code)});
    at += length;
  }
  auto grid = std::make_unique<ScreenGrid>();
  int row = 1;
  for (const std::vector<Cell>& line : Wrapped(cells, grid->columns)) {
    if (row > grid->rows) break;
    std::copy(line.begin(), line.end(), grid->cells.begin() + static_cast<std::ptrdiff_t>((row++ - 1) * grid->columns));
  }
  grid->MarkAllChanged();
  return grid;
}

}  // namespace whirligo
