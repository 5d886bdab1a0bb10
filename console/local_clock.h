// The local wall clock, read cheaply enough to be read on every pass.
#pragma once

#include "console/console_device.h"

namespace whirligo {

class LocalClock {
 public:
  // The local time now; the calendar conversion runs only when the second
  // changes.
  ClockReading Now();

 private:
  long long cachedSecond_ = -1;
  ClockReading cached_{};
};

}  // namespace whirligo
