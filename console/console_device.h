// The device behind the text console: it shows the grid and supplies keys,
// the local time and random reals. The real terminal, the headless benchmark
// driver and the tests' scripted driver each implement it.
#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "console/screen_grid.h"

namespace whirligo {

// Thrown by a device when the run must end at once (a signal, a terminal or
// console that went away); the screen has been given back by then, and
// `status` is the exit status.
struct DeviceEnded : std::runtime_error {
  explicit DeviceEnded(int exitStatus, const char* what = "the device ended the run")
      : std::runtime_error(what), status(exitStatus) {}
  int status;
};

// One reading of the local wall clock.
struct ClockReading {
  int year = 2000;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;   // 0-23
  int minute = 0;
  int second = 0;
  int hundredths = 0;

  friend bool operator==(const ClockReading&, const ClockReading&) = default;
};

class ConsoleDevice {
 public:
  virtual ~ConsoleDevice() = default;

  // Called once per pass of the main loop. The device may present the grid
  // (it decides how often) and may pace the caller. Returns "" when no key
  // is waiting, else one character, or "\0" followed by a scan code for a
  // key without a character.
  virtual std::string ReadKey(const ScreenGrid& grid) = 0;

  // Shows the grid at once, before the first pass: the start-up screen,
  // while the device gets ready (a terminal answers its questions). By
  // default the first ReadKey shows it.
  virtual void Show(const ScreenGrid& /*grid*/) {}

  // The local time now.
  virtual ClockReading Now() = 0;

  // A uniform real in [0, 1), and a deterministic restart from a seed.
  virtual float Random() = 0;
  virtual void Reseed(double seed) = 0;

  // Seconds since the device was made, from a clock that never goes back
  // (not the wall clock, which may jump).
  virtual double Uptime() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - made_).count(); }

  // The screen size for the running display in a mode of modeRows rows (25,
  // 43 or 50), asked at start-up and again at every pass of the main loop. A
  // device that knows the size of what it shows on answers from that (within
  // 40 to 255 columns and 10 to 255 rows); by default it is the mode's own
  // 80 x modeRows.
  virtual ScreenSize ScreenSizeFor(int modeRows) { return {kColumns, modeRows}; }

  // Once the run has ended: gives the screen back and shows what the run
  // left above the cursor (the exit lines) where the user reads it next;
  // returns the exit status. By default nothing, and 0.
  virtual int Finish(const ScreenGrid& /*grid*/, int /*cursorRow*/, int /*cursorColumn*/) { return 0; }

 private:
  std::chrono::steady_clock::time_point made_ = std::chrono::steady_clock::now();
};

}  // namespace whirligo
