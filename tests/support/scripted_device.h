// A device that never waits and shows nothing: keys, clock readings and
// random draws come from scripts. Tests drive the whole program with it, and
// the benchmark runs the loop over it. Unscripted draws come from the real
// generator, so long runs need no script.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/console_device.h"
#include "console/random_source.h"

namespace whirligo {

class ScriptedDevice : public ConsoleDevice {
 public:
  ScriptedDevice() = default;

  // Keys returned by later ReadKey calls, one per call, in order; "" entries
  // are passes without a key. Once the script is used up every call gives "".
  void QueueKeys(const std::vector<std::string>& keys);
  void QueueKey(std::string key) { keys_.push_back(std::move(key)); }

  // Draws returned by later Random calls, in order, before the generator's.
  void QueueDraws(const std::vector<float>& draws);
  std::size_t PendingDraws() const { return draws_.size(); }

  // A fixed clock; every Now() gives this reading.
  void SetClock(const ClockReading& reading) { clock_ = reading; }

  // A scripted uptime, 0 at first: SetUptime sets it, and every ReadKey call
  // moves it on by the step (0 unless set).
  void SetUptime(double seconds) { uptime_ = seconds; }
  void AdvanceUptimeEachRead(double step) { uptimeStep_ = step; }
  // The size that later ScreenSizeFor calls report, whatever the mode, as a
  // terminal of that size would with fit. Until it is set they report the
  // mode's own 80 x modeRows.
  void SetScreenSize(ScreenSize size) { screenSize_ = size; }

  std::string ReadKey(const ScreenGrid& grid) override;
  ClockReading Now() override { return clock_; }
  float Random() override;
  void Reseed(double seed) override;
  double Uptime() override { return uptime_; }
  ScreenSize ScreenSizeFor(int modeRows) override;

  std::size_t ReadKeyCalls() const { return readKeyCalls_; }
  std::size_t RandomCalls() const { return randomCalls_; }
  double LastSeed() const { return lastSeed_; }

 private:
  std::deque<std::string> keys_;
  std::deque<float> draws_;
  ClockReading clock_{2026, 12, 22, 13, 5, 9, 0};
  std::optional<ScreenSize> screenSize_;
  RandomSource source_{};
  std::size_t readKeyCalls_ = 0;
  std::size_t randomCalls_ = 0;
  double lastSeed_ = 0.0;
  double uptime_ = 0.0;
  double uptimeStep_ = 0.0;
};

}  // namespace whirligo
