#include "console/local_clock.h"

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

}  // namespace

ClockReading LocalClock::Now() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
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
