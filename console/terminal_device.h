// The real terminal: presents the grid with ncursesw, reads keys, paces the
// loop, and restores the terminal on every way out.
#pragma once

#include "console/console_device.h"
#include "console/local_clock.h"
#include "console/random_source.h"

namespace whirligo {

class TerminalDevice : public ConsoleDevice {
 public:
  TerminalDevice();
  ~TerminalDevice() override;
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // The full screen opens on the first call, so a run that never reads a
  // key (the help screen) never leaves the normal screen.
  std::string ReadKey(const ScreenGrid& grid) override;
  ClockReading Now() override { return clock_.Now(); }
  float Random() override { return random_.Next(); }
  void Reseed(double seed) override { random_.Reseed(seed); }

  // Closes the full screen, if open, and writes the grid's rows above the
  // cursor to standard output as plain lines. Returns the exit status.
  int Finish(const ScreenGrid& grid, int cursorRow, int cursorColumn);

 private:
  LocalClock clock_;
  RandomSource random_;
};

}  // namespace whirligo
