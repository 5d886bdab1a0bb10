// The text console: the program's only path to screen, keyboard, clock and
// random source. It keeps the grid of cells (80 x screenLines unless a size
// is set), one cursor and one colour pair; a ConsoleDevice presents the grid
// and supplies the rest.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/clock_setting.h"
#include "console/console_device.h"
#include "console/screen_grid.h"

namespace whirligo {

class TextConsole {
 public:
  explicit TextConsole(ConsoleDevice& device);

  // columns by rows cells (each kept within 1 to 255). A new size clears the
  // grid and homes the cursor; the same size changes nothing. The colour
  // pair stays.
  void SetScreenSize(int columns, int rows);
  void SetScreenSize(ScreenSize size) { SetScreenSize(size.columns, size.rows); }
  // 80 columns by n rows, as SetScreenSize.
  void SetScreenLines(int n) { SetScreenSize(kColumns, n); }
  int ScreenLines() const { return grid_.rows; }
  int ScreenColumns() const { return grid_.columns; }
  ScreenSize Size() const { return {grid_.columns, grid_.rows}; }

  // The device's screen size for a mode of modeRows rows.
  ScreenSize ScreenSizeFor(int modeRows) { return device_.ScreenSizeFor(modeRows); }

  void SetColour(int foreground, int background);
  void ClearScreen();
  void MoveTo(int row, int column);

  // Writes at the cursor in the current colours. A text longer than the
  // cells left on the row starts on the next row (unless the cursor is in
  // column 1), and a character due just past the last column is preceded by
  // a line end.
  void Write(std::string_view text);
  void WriteChar(unsigned char code);
  void WriteRepeated(unsigned char code, int count);
  void WriteLine(std::string_view text);
  // A blank (or "-"), the decimal digits, one blank.
  void WriteNumber(int n);

  // The code shown at a cell; a cell holding 0 reads as 32.
  int CharAt(int row, int column) const;

  // One pass's look at the keyboard; never waits for a key. Also takes the
  // clock reading that DateText and TimeText format until the next call.
  std::string ReadKey();
  // The screen as it stands, shown at once (ConsoleDevice::Show).
  void Show() { device_.Show(grid_); }

  std::string DateText();  // MM-DD-YYYY
  std::string TimeText();  // HH:MM:SS
  // The date and time of one clock reading, "MM-DD-YYYY HH:MM:SS".
  std::string_view ClockText();
  double SecondsSinceMidnight();
  // A clock of the user's own: from now on the readings start from the
  // device's reading with the given time of day and date in place of its
  // own (either may be left as the device has it), moved on by the whole
  // seconds of the device's uptime since now.
  void SetClock(std::optional<TimeOfDay> time, std::optional<CalendarDate> date);
  // Seconds since the device was made, never going back.
  double Uptime() { return device_.Uptime(); }

  float Random() { return device_.Random(); }
  void Reseed(double seed) { device_.Reseed(seed); }

  const ScreenGrid& Grid() const { return grid_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }

 private:
  void LineEnd();
  void PutChar(unsigned char code);
  Cell Pen() const;  // a blank in the current colours
  void TakeClockReading();

  ConsoleDevice& device_;
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;

  bool haveReading_ = false;
  ClockReading reading_{};
  bool clockSet_ = false;
  ClockReading clockStart_{};
  double clockStartUptime_ = 0.0;
  ClockReading formatted_{};  // the reading clockText_ shows, hundredths 0
  bool haveFormatted_ = false;
  std::array<char, 19> clockText_{};
  // Last, so that the cursor, the colours and the grid's size share the
  // first cache lines.
  ScreenGrid grid_{};
};

}  // namespace whirligo
