#include "console/local_clock.h"

#include <time.h>

#include <chrono>
#include <ctime>

namespace whirligo {

namespace {

// The local time of a moment in whole seconds.
std::tm LocalTime(std::time_t seconds) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  return local;
}

// Nanoseconds since the epoch. Linux keeps a coarse copy of the wall clock,
// updated at each timer tick (1 to 10 ms apart, so no coarser than the
// hundredths of a reading): that is read there, at a fraction of the cost
// of a full reading, since the clock is read on every pass.
long long NanosSinceEpoch() {
#if defined(__linux__) && defined(CLOCK_REALTIME_COARSE)
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0) return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
#endif
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ClockReading LocalClock::Now() {
  const long long sinceEpoch = NanosSinceEpoch();
  long long seconds = sinceEpoch / 1'000'000'000;
  long long nanos = sinceEpoch % 1'000'000'000;
  if (nanos < 0) {
    nanos += 1'000'000'000;
    --seconds;
  }
  if (seconds != cachedSecond_) {
    const std::tm local = LocalTime(static_cast<std::time_t>(seconds));
    cached_.year = local.tm_year + 1900;
    cached_.month = local.tm_mon + 1;
    cached_.day = local.tm_mday;
    cached_.hour = local.tm_hour;
    cached_.minute = local.tm_min;
    cached_.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // leap second
    cachedSecond_ = seconds;
  }
  ClockReading reading = cached_;
  reading.hundredths = static_cast<int>(nanos / 10'000'000);
  return reading;
}

}  // namespace whirligo
