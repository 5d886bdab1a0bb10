// The browser page as the console's device: keys queued by the page, the
// local time, the random source, the window's size in cells and the time of
// the page's frames. It never waits and shows nothing itself: the page
// presents the grid (WebProgram) and paces the passes.
#pragma once

#include <deque>
#include <string>

#include "console/console_device.h"
#include "console/local_clock.h"
#include "console/random_source.h"

namespace whirligo {

class WebDevice : public ConsoleDevice {
 public:
  explicit WebDevice(bool fit) : fit_(fit) {}

  void QueueKey(std::string key) { keys_.push_back(std::move(key)); }
  bool HasKey() const { return !keys_.empty(); }
  // The window's size in cells, for fit.
  void SetWindowCells(ScreenSize cells) { window_ = cells; }
  // The seconds since the run started, on the clock of the page's frames.
  void SetUptime(double seconds) { uptime_ = seconds; }

  std::string ReadKey(const ScreenGrid& grid) override;
  ClockReading Now() override { return clock_.Now(); }
  float Random() override { return random_.Next(); }
  void Reseed(double seed) override { random_.Reseed(seed); }
  double Uptime() override { return uptime_; }
  // The mode's 80 x modeRows, scaled to the window by the page; with fit,
  // the window's size within the screen bounds.
  ScreenSize ScreenSizeFor(int modeRows) override;

 private:
  bool fit_;
  std::deque<std::string> keys_;
  LocalClock clock_;
  RandomSource random_;
  ScreenSize window_{kColumns, 25};
  double uptime_ = 0.0;
};

}  // namespace whirligo
