#include "console/text_console.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace whirligo {

namespace {

void TwoDigits(char* out, int value) {
  out[0] = static_cast<char>('0' + (value / 10) % 10);
  out[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

TextConsole::TextConsole(ConsoleDevice& device) : device_(device) {}

void TextConsole::SetScreenSize(int columns, int rows) {
  columns = std::clamp(columns, 1, kMaxScreenColumns);
  rows = std::clamp(rows, 1, kMaxScreenRows);
  if (columns == grid_.columns && rows == grid_.rows) return;
  // Blank the cells of the old size and the new, which keeps every cell
  // past the screen blank.
  const int cells = std::max(grid_.CellCount(), columns * rows);
  grid_.columns = columns;
  grid_.rows = rows;
  std::fill(grid_.cells.begin(), grid_.cells.begin() + cells, Pen());
  grid_.MarkAllChanged();
  row_ = 1;
  column_ = 1;
}

void TextConsole::SetColour(int foreground, int background) {
  foreground_ = foreground & 15;
  background_ = background & 7;
}

void TextConsole::ClearScreen() {
  const Cell blank = Pen();
  std::fill(grid_.cells.begin(), grid_.cells.begin() + grid_.CellCount(), blank);
  grid_.MarkAllChanged();
  row_ = 1;
  column_ = 1;
}

void TextConsole::MoveTo(int row, int column) {
  row_ = std::clamp(row, 1, grid_.rows);
  column_ = std::clamp(column, 1, grid_.columns);
}

void TextConsole::LineEnd() {
  column_ = 1;
  if (row_ < grid_.rows - 1) {
    ++row_;
    return;
  }
  // From the last two rows, rows 1 to rows-1 scroll up; the last row stays.
  const int scrolled = grid_.rows - 1;
  if (scrolled >= 1) {
    const int columns = grid_.columns;
    auto first = grid_.cells.begin();
    std::copy(first + columns, first + scrolled * columns, first);
    const Cell blank = Pen();
    std::fill(first + (scrolled - 1) * columns, first + scrolled * columns, blank);
    grid_.MarkAllChanged();
  }
  row_ = std::max(scrolled, 1);
}

Cell TextConsole::Pen() const {
  return Cell{32, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
}

void TextConsole::PutChar(unsigned char code) {
  if (column_ > grid_.columns) LineEnd();
  Cell& cell = grid_.at(row_, column_);
  cell = Pen();
  cell.code = code;
  ++column_;
}

void TextConsole::Write(std::string_view text) {
  const int length = static_cast<int>(text.size());
  if (length > grid_.columns + 1 - column_ && column_ != 1) LineEnd();
  if (length <= grid_.columns + 1 - column_) {
    // The common case: the whole text fits on the row.
    Cell* cell = &grid_.at(row_, column_);
    const Cell pen = Pen();
    for (char c : text) {
      *cell = pen;
      cell->code = static_cast<unsigned char>(c);
      ++cell;
    }
    column_ += length;
    return;
  }
  for (char c : text) PutChar(static_cast<unsigned char>(c));
}

void TextConsole::WriteChar(unsigned char code) { PutChar(code); }

void TextConsole::WriteRepeated(unsigned char code, int count) {
  if (count <= 0) return;
  if (count > grid_.columns + 1 - column_ && column_ != 1) LineEnd();
  if (count <= grid_.columns + 1 - column_) {
    Cell* cell = &grid_.at(row_, column_);
    Cell pen = Pen();
    pen.code = code;
    std::fill(cell, cell + count, pen);
    column_ += count;
    return;
  }
  for (int i = 0; i < count; ++i) PutChar(code);
}

void TextConsole::WriteLine(std::string_view text) {
  Write(text);
  LineEnd();
}

void TextConsole::WriteNumber(int n) {
  char buffer[16];
  int length = 0;
  buffer[length++] = n < 0 ? '-' : ' ';
  char digits[12];
  int count = 0;
  long long magnitude = std::llabs(static_cast<long long>(n));
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude > 0);
  while (count > 0) buffer[length++] = digits[--count];
  buffer[length++] = ' ';
  Write(std::string_view(buffer, static_cast<std::size_t>(length)));
}

int TextConsole::CharAt(int row, int column) const {
  if (row < 1 || row > grid_.rows || column < 1 || column > grid_.columns) return 32;
  const int code = std::as_const(grid_).at(row, column).code;
  return code == 0 ? 32 : code;
}

std::string TextConsole::ReadKey() {
  std::string key = device_.ReadKey(grid_);
  TakeClockReading();
  return key;
}

void TextConsole::TakeClockReading() {
  if (clockSet_) {
    reading_ = SecondsLater(clockStart_, static_cast<long long>(std::floor(device_.Uptime() - clockStartUptime_)));
  } else {
    reading_ = device_.Now();
  }
  haveReading_ = true;
}

void TextConsole::SetClock(std::optional<TimeOfDay> time, std::optional<CalendarDate> date) {
  ClockReading start = device_.Now();
  if (time) {
    start.hour = time->hour;
    start.minute = time->minute;
    start.second = time->second;
  }
  if (date) {
    start.year = date->year;
    start.month = date->month;
    start.day = date->day;
  }
  start.hundredths = 0;
  clockStart_ = start;
  clockStartUptime_ = device_.Uptime();
  clockSet_ = true;
  haveReading_ = false;
}

std::string_view TextConsole::ClockText() {
  if (!haveReading_) TakeClockReading();
  // Hundredths do not show: format again only when a shown field changes.
  ClockReading shown = reading_;
  shown.hundredths = 0;
  if (!haveFormatted_ || !(shown == formatted_)) {
    char* out = clockText_.data();
    TwoDigits(out, shown.month);
    out[2] = '-';
    TwoDigits(out + 3, shown.day);
    out[5] = '-';
    TwoDigits(out + 6, shown.year / 100);
    TwoDigits(out + 8, shown.year % 100);
    out[10] = ' ';
    TwoDigits(out + 11, shown.hour);
    out[13] = ':';
    TwoDigits(out + 14, shown.minute);
    out[16] = ':';
    TwoDigits(out + 17, shown.second);
    formatted_ = shown;
    haveFormatted_ = true;
  }
  return std::string_view(clockText_.data(), clockText_.size());
}

std::string TextConsole::DateText() { return std::string(ClockText().substr(0, 10)); }

std::string TextConsole::TimeText() { return std::string(ClockText().substr(11, 8)); }

double TextConsole::SecondsSinceMidnight() {
  TakeClockReading();
  return reading_.hour * 3600.0 + reading_.minute * 60.0 + reading_.second + reading_.hundredths / 100.0;
}

}  // namespace whirligo
