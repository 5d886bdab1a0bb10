// The X11 window as the console's device: the grid drawn by the VGA
// screen's renderer into the window's image at the terminal's pace, the
// picture moved along the burn-in orbit, keys from the window's events, the
// local time and the random source. Its ReadKey waits in poll() on the
// display's connection for the next frame or an event, as the terminal's
// waits on the terminal.
#pragma once

#include <chrono>
#include <string>

#include "console/console_device.h"
#include "console/local_clock.h"
#include "console/pace.h"
#include "console/paced_input.h"
#include "console/palette_choice.h"
#include "console/random_source.h"
#include "pixels/vga_screen.h"
#include "pixels/window_geometry.h"
#include "x11/x_window.h"

namespace whirligo {

struct WindowDeviceSettings {
  double speed = 1.0;
  Palette palette = Palette::kPc;
  bool fit = false;
  int scale = 0;                 // 0: chosen for the window
  bool screensaver = false;      // a click or a move of the pointer ends the run as Esc does
  double orbitStep = 60.0;       // seconds a step of the orbit
  std::uint32_t background = 0;  // 0xRRGGBB around the picture
  // A test's hook: after this many passes no more run, and the window's
  // image (PPM) and the cells are written to `snapshot` and .cells beside it.
  long long snapshotPasses = 0;
  std::string snapshot;
  // A screensaver hack: once the run has ended, the screen stays until the
  // program is ended from outside.
  bool hack = false;
};

class WindowDevice : public ConsoleDevice {
 public:
  WindowDevice(XWindow& window, const WindowDeviceSettings& settings);

  std::string ReadKey(const ScreenGrid& grid) override;
  void Show(const ScreenGrid& grid) override { Present(grid); }
  ClockReading Now() override { return clock_.Now(); }
  float Random() override { return random_.Next(); }
  void Reseed(double seed) override { random_.Reseed(seed); }
  // The fitted grid, or the mode's 80 x modeRows.
  ScreenSize ScreenSizeFor(int modeRows) override;

  // The grid that ended the run (the exit lines), shown until a key, a
  // click or the window's closing, or for kEndShownSeconds.
  void ShowEnd(const ScreenGrid& grid);
  // The grid, shown until the program is ended from outside (a hack after
  // the help).
  [[noreturn]] void ShowForever(const ScreenGrid& grid);

  static constexpr double kEndShownSeconds = 5.0;

  // The end of the run: ShowForever for a hack, else ShowEnd; status 0.
  int Finish(const ScreenGrid& grid, int cursorRow, int cursorColumn) override;

 private:
  using Nanos = std::chrono::nanoseconds;

  Nanos Elapsed() const;
  void Present(const ScreenGrid& grid);
  void Look();
  void Wait(Nanos until);
  void WriteSnapshot(const ScreenGrid& grid);

  XWindow& window_;
  WindowDeviceSettings settings_;
  VgaScreen screen_;
  PacedInput paced_;
  LocalClock clock_;
  RandomSource random_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  WindowInput input_;
  int modeRows_ = 25;
  WindowPlan plan_;
  WindowPicture shown_;
  bool whole_ = true;  // the whole window is drawn at the next frame
  bool started_ = false;
  long long passes_ = 0;
  bool snapshotWritten_ = false;
};

}  // namespace whirligo
