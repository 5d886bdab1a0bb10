#include "console/clock_setting.h"

#include <cstddef>

namespace whirligo {

namespace {

// The value of `count` digits at `at`, or -1 where one is no digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

constexpr bool LeapYear(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int DaysIn(long long year, int month) {
  constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1-1-1 to the date, and back (the proleptic Gregorian calendar).
long long DayNumber(long long year, int month, int day) {
  const long long y = year - 1;
  long long days = y * 365 + y / 4 - y / 100 + y / 400;
  for (int m = 1; m < month; ++m) days += DaysIn(year, m);
  return days + day - 1;
}

constexpr long long kDaysIn400Years = 146097;

}  // namespace

std::optional<TimeOfDay> TimeOfDayOf(std::string_view text) {
  if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
  const TimeOfDay time{Digits(text, 0, 2), Digits(text, 3, 2), Digits(text, 6, 2)};
  if (time.hour < 0 || time.hour > 23 || time.minute < 0 || time.minute > 59 || time.second < 0 || time.second > 59) {
    return std::nullopt;
  }
  return time;
}

std::optional<CalendarDate> CalendarDateOf(std::string_view text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') return std::nullopt;
  const CalendarDate date{Digits(text, 6, 4), Digits(text, 0, 2), Digits(text, 3, 2)};
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > DaysIn(date.year, date.month)) {
    return std::nullopt;
  }
  return date;
}

ClockReading SecondsLater(const ClockReading& start, long long seconds) {
  if (seconds < 0) seconds = 0;
  const long long ofDay = start.hour * 3600LL + start.minute * 60LL + start.second + seconds % 86400;
  // Years 1 to 9999, then on from 01-01-0001.
  static const long long kDaysBeforeYear10000 = DayNumber(10000, 1, 1);
  long long day =
      (DayNumber(start.year, start.month, start.day) + seconds / 86400 + ofDay / 86400) % kDaysBeforeYear10000;
  ClockReading later;
  later.hour = static_cast<int>(ofDay % 86400 / 3600);
  later.minute = static_cast<int>(ofDay % 3600 / 60);
  later.second = static_cast<int>(ofDay % 60);
  later.hundredths = 0;
  long long year = 1 + day / kDaysIn400Years * 400;
  day %= kDaysIn400Years;
  while (day >= (LeapYear(year) ? 366 : 365)) {
    day -= LeapYear(year) ? 366 : 365;
    ++year;
  }
  int month = 1;
  while (day >= DaysIn(year, month)) {
    day -= DaysIn(year, month);
    ++month;
  }
  later.year = static_cast<int>(year);
  later.month = month;
  later.day = static_cast<int>(day) + 1;
  return later;
}

}  // namespace whirligo
