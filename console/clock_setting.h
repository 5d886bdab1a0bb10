// A clock set by its user: a time of day and a date to start from, moved on
// by the whole seconds that pass.
#pragma once

#include <optional>
#include <string_view>

#include "console/console_device.h"

namespace whirligo {

struct TimeOfDay {
  int hour = 0;  // 0-23
  int minute = 0;
  int second = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

struct CalendarDate {
  int year = 2000;  // 1-9999
  int month = 1;
  int day = 1;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// "HH:MM:SS", 24-hour, two digits each; nothing for another form or an
// impossible time (24:00:00, 12:60:00).
std::optional<TimeOfDay> TimeOfDayOf(std::string_view text);
// "MM-DD-YYYY", the clock line's own form; nothing for another form or a
// day the month lacks (02-29 outside leap years, 04-31), or year 0000.
std::optional<CalendarDate> CalendarDateOf(std::string_view text);

// The reading `seconds` whole seconds after `start` (0 or more), across
// days, months and years; past 12-31-9999 it goes on from 01-01-0001.
// Hundredths are 0.
ClockReading SecondsLater(const ClockReading& start, long long seconds);

}  // namespace whirligo
