#include "console/local_clock.h"

#include <ctime>

namespace whirligo {

ClockReading LocalClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec != cachedSecond_) {
    std::tm local{};
    const std::time_t seconds = now.tv_sec;
    localtime_r(&seconds, &local);
    cached_.year = local.tm_year + 1900;
    cached_.month = local.tm_mon + 1;
    cached_.day = local.tm_mday;
    cached_.hour = local.tm_hour;
    cached_.minute = local.tm_min;
    cached_.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // leap second
    cachedSecond_ = now.tv_sec;
  }
  ClockReading reading = cached_;
  reading.hundredths = static_cast<int>(now.tv_nsec / 10000000);
  return reading;
}

}  // namespace whirligo
