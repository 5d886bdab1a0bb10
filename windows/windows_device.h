// The Windows console: the device behind the text console in the Windows
// edition. Where the console takes escape sequences the frames go out
// through the frame writer, on the alternate screen; elsewhere (an older
// console) as cells of the changed rows, on a screen buffer of the
// display's own with the VGA's colours in its colour table. Keys come as
// input records, the pace waits on the input handle, and Ctrl-C,
// Ctrl-Break and closing the window end the program through the control
// handler, with the console given back on every way out.
#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "console/console_device.h"
#include "console/local_clock.h"
#include "console/paced_input.h"
#include "console/palette_choice.h"
#include "console/random_source.h"
#include "terminal/frame_writer.h"
#include "windows/console_buffer.h"
#include "windows/console_cells.h"
#include "windows/key_records.h"
#include "windows/mouse_records.h"

namespace whirligo {

// Thrown by ReadKey when the program must end at once (Ctrl-C, Ctrl-Break,
// the window closed, a console gone); the console has been given back by
// then. `status` is the exit status.
struct ConsoleEnded : DeviceEnded {
  explicit ConsoleEnded(int exitStatus) : DeviceEnded(exitStatus, "the console session ended") {}
};

struct ConsoleSettings {
  double speed;
  Palette palette;
  bool fit;
  bool screensaver;
  bool cells;  // the cell path even where escape sequences are taken
};

class WindowsDevice : public ConsoleDevice {
 public:
  explicit WindowsDevice(const ConsoleSettings& settings);
  ~WindowsDevice() override;
  WindowsDevice(const WindowsDevice&) = delete;
  WindowsDevice& operator=(const WindowsDevice&) = delete;

  // The display's screen opens on the first call, so the help screen never
  // leaves the user's.
  std::string ReadKey(const ScreenGrid& grid) override;
  ClockReading Now() override { return clock_.Now(); }
  float Random() override { return random_.Next(); }
  void Reseed(double seed) override { random_.Reseed(seed); }
  ScreenSize ScreenSizeFor(int modeRows) override;

  // Closes the display's screen, if open, and writes the grid's rows above
  // the cursor (and the cursor's row when the cursor is past column 1) to
  // standard output as lines. Returns the exit status.
  int Finish(const ScreenGrid& grid, int cursorRow, int cursorColumn) override;

  // Gives the console back as it was; once only.
  void Close();

 private:
  using Clock = std::chrono::steady_clock;
  using Nanos = std::chrono::nanoseconds;

  void Open();
  void OpenOnWineTerminal(int bufferColumns);
  void OpenOwnBuffer(const WindowRect& userWindow);
  void StartWriter();
  void PassToWineTerminal(const std::u16string& sequence);
  Nanos Elapsed() const { return Clock::now() - start_; }
  void Measure();
  void Present(const ScreenGrid& grid);
  void WriteText(const std::string& utf8);
  void WriteUnits(const std::u16string& text);
  void ReadInput(DWORD timeoutMs);
  [[noreturn]] void End(int status);

  ConsoleSettings settings_;
  LocalClock clock_;
  RandomSource random_;
  Clock::time_point start_ = Clock::now();
  PacedInput paced_;  // the pace and the keys waiting for their passes
  // When the screen opened, and how long after it input records are still
  // taken for typing ahead.
  Nanos opened_{0};
  static constexpr Nanos kTypedAhead = std::chrono::milliseconds(400);
  KeyRecordDecoder decoder_;
  MouseRule mouse_;

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE userOutput_ = INVALID_HANDLE_VALUE;  // the user's screen buffer
  HANDLE ownOutput_ = INVALID_HANDLE_VALUE;   // the display's own buffer
  HANDLE screen_ = INVALID_HANDLE_VALUE;      // where the frames go
  DWORD savedInputMode_ = 0;
  DWORD savedOutputMode_ = 0;
  bool open_ = false;
  bool virtualTerminal_ = false;
  bool wineTerminal_ = false;  // Wine's console on a Unix terminal
  bool coloursSet_ = false;
  ColourTable savedColours_{};
  WORD userAttribute_ = 0x07;
  COORD savedCursorPosition_{0, 0};
  CONSOLE_CURSOR_INFO savedCursor_{25, TRUE};
  // Under Wine: frames go in pieces of at most this many characters, each
  // from the console model's top left (0: whole).
  std::size_t pieceLength_ = 0;

  std::unique_ptr<FrameWriter> writer_;
  std::unique_ptr<CellFrame> cells_;
  std::string enter_;
  std::string leave_;
  std::string frame_;
  ConsoleGlyphs glyphs_{};  // what each code is shown as in the console's font
  WindowRect window_{};
  bool measured_ = false;
};

}  // namespace whirligo
