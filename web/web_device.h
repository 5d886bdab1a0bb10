// The browser page as the console's device: keys queued by the page, the
// local time, the random source, the window's size in cells and the time of
// the page's frames. It never waits and shows nothing itself: the page
// presents the grid (WebProgram) and paces the passes.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "console/console_device.h"
#include "console/local_clock.h"
#include "console/random_source.h"

namespace whirligo {

class WebDevice : public ConsoleDevice {
 public:
  void QueueKey(std::string key) { keys_.push_back(std::move(key)); }
  bool HasKey() const { return !keys_.empty(); }
  // The fitted screen's size, or none for the mode's own.
  void SetFittedScreen(std::optional<ScreenSize> fitted) { fitted_ = fitted; }
  // The seconds since the run started, on the clock of the page's frames.
  void SetUptime(double seconds) { uptime_ = seconds; }

  std::string ReadKey(const ScreenGrid& grid) override;
  ClockReading Now() override { return clock_.Now(); }
  float Random() override { return random_.Next(); }
  void Reseed(double seed) override { random_.Reseed(seed); }
  double Uptime() override { return uptime_; }
  // The mode's 80 x modeRows, scaled to the window by the page, or the
  // fitted screen.
  ScreenSize ScreenSizeFor(int modeRows) override;

 private:
  std::deque<std::string> keys_;
  LocalClock clock_;
  RandomSource random_;
  std::optional<ScreenSize> fitted_;
  double uptime_ = 0.0;
};

}  // namespace whirligo
