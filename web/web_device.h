// The browser page as the console's device: keys queued by the page, the
// local time, the random source, the window's size in cells and the time of
// the page's frames. It never waits and shows nothing itself: the page
// presents the grid (WebProgram) and paces the passes.
#pragma once

#include <optional>
#include <string>

#include "console/console_device.h"
#include "console/local_clock.h"
#include "console/paced_input.h"
#include "console/random_source.h"

namespace whirligo {

class WebDevice : public ConsoleDevice {
 public:
  explicit WebDevice(double speed = 1.0) : input_(speed) {}

  // The pace and the page's keys, waiting for their passes (WebProgram
  // runs the passes it grants).
  PacedInput& Input() { return input_; }
  void QueueKey(std::string key) { input_.Push(std::move(key)); }
  // Takes the pass the pace grants now, if any: the next ReadKey gives its
  // key ("" for a tick).
  bool GrantPass();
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
  PacedInput input_;
  std::string granted_;  // the key of the pass granted
  LocalClock clock_;
  RandomSource random_;
  std::optional<ScreenSize> fitted_;
  double uptime_ = 0.0;
};

}  // namespace whirligo
