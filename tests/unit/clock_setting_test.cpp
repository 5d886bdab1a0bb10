#include "console/clock_setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

TEST(ClockSettingTest, TimesAndDatesInTheClockLinesForm) {
  EXPECT_EQ(TimeOfDayOf("23:59:58"), (TimeOfDay{23, 59, 58}));
  EXPECT_EQ(TimeOfDayOf("00:00:00"), (TimeOfDay{0, 0, 0}));
  EXPECT_EQ(CalendarDateOf("12-31-1999"), (CalendarDate{1999, 12, 31}));
  EXPECT_EQ(CalendarDateOf("02-29-2024"), (CalendarDate{2024, 2, 29}));
  EXPECT_EQ(CalendarDateOf("02-29-2000"), (CalendarDate{2000, 2, 29}));
  EXPECT_EQ(CalendarDateOf("01-01-0001"), (CalendarDate{1, 1, 1}));
  EXPECT_EQ(CalendarDateOf("12-31-9999"), (CalendarDate{9999, 12, 31}));
  for (std::string_view time : {"24:00:00", "23:60:00", "23:59:60", "7:00:00", "07:00", "07:00:00 ", "07-00-00",
                                "0a:00:00", "-1:00:00", "07:00:0", "", "+7:00:00"}) {
    EXPECT_FALSE(TimeOfDayOf(time).has_value()) << time;
  }
  for (std::string_view date :
       {"02-29-2023", "02-29-1900", "04-31-2000", "13-01-2000", "00-10-2000", "10-00-2000", "12-31-0000", "1-1-2000",
        "12/31/1999", "1999-12-31", "12-31-99", "12-32-1999", "12-31-19999"}) {
    EXPECT_FALSE(CalendarDateOf(date).has_value()) << date;
  }
}

TEST(ClockSettingTest, SecondsCarryIntoMinutesDaysMonthsAndYears) {
  const struct {
    ClockReading start;
    long long seconds;
    ClockReading later;
  } cases[] = {
      {{1999, 12, 31, 23, 59, 58, 0}, 0, {1999, 12, 31, 23, 59, 58, 0}},
      {{1999, 12, 31, 23, 59, 58, 0}, 1, {1999, 12, 31, 23, 59, 59, 0}},
      {{1999, 12, 31, 23, 59, 58, 0}, 2, {2000, 1, 1, 0, 0, 0, 0}},
      {{2024, 2, 28, 23, 59, 59, 0}, 1, {2024, 2, 29, 0, 0, 0, 0}},
      {{2023, 2, 28, 23, 59, 59, 0}, 1, {2023, 3, 1, 0, 0, 0, 0}},
      {{1900, 2, 28, 12, 0, 0, 0}, 86400, {1900, 3, 1, 12, 0, 0, 0}},
      {{2000, 1, 1, 0, 0, 0, 0}, 366LL * 86400, {2001, 1, 1, 0, 0, 0, 0}},
      {{2000, 1, 1, 0, 0, 0, 0}, 1000000000LL, {2031, 9, 9, 1, 46, 40, 0}},
      {{1995, 11, 5, 10, 59, 30, 57}, 45, {1995, 11, 5, 11, 0, 15, 0}},  // hundredths go
      {{9999, 12, 31, 23, 59, 59, 0}, 1, {1, 1, 1, 0, 0, 0, 0}},
      {{2000, 6, 1, 0, 0, 0, 0}, -5, {2000, 6, 1, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const ClockReading later = SecondsLater(c.start, c.seconds);
    EXPECT_EQ(later, c.later) << c.seconds << " s after " << c.start.year << "-" << c.start.month << "-" << c.start.day
                              << ": " << later.year << "-" << later.month << "-" << later.day << " " << later.hour
                              << ":" << later.minute << ":" << later.second;
  }
}

// The console's readings from a set clock: the device's own date or time
// where only one is set, and the whole seconds of its uptime since.
TEST(ClockSettingTest, TheConsoleCountsWholeSecondsOfUptimeFromTheSetClock) {
  ScriptedDevice device;
  device.SetClock({2026, 12, 22, 13, 5, 9, 42});
  device.SetUptime(1000.75);
  TextConsole console{device};
  console.SetClock(TimeOfDay{23, 59, 58}, CalendarDate{1999, 12, 31});
  EXPECT_EQ(console.ClockText(), "12-31-1999 23:59:58");
  const struct {
    double uptime;
    const char* text;
  } readings[] = {
      {1001.74, "12-31-1999 23:59:58"}, {1001.75, "12-31-1999 23:59:59"}, {1003.05, "01-01-2000 00:00:00"},
      {1003.45, "01-01-2000 00:00:00"}, {1003.75, "01-01-2000 00:00:01"}, {1000.75 + 86400, "01-01-2000 23:59:58"},
  };
  for (const auto& reading : readings) {
    device.SetUptime(reading.uptime);
    console.ReadKey();
    EXPECT_EQ(console.ClockText(), reading.text) << reading.uptime;
  }
  // The time of day is the set clock's too.
  EXPECT_DOUBLE_EQ(console.SecondsSinceMidnight(), 86398.0);

  ScriptedDevice other;
  other.SetClock({2026, 12, 22, 13, 5, 9, 42});
  TextConsole onlyTime{other};
  onlyTime.SetClock(TimeOfDay{8, 0, 0}, std::nullopt);
  EXPECT_EQ(onlyTime.ClockText(), "12-22-2026 08:00:00");
  TextConsole onlyDate{other};
  onlyDate.SetClock(std::nullopt, CalendarDate{1995, 11, 5});
  EXPECT_EQ(onlyDate.ClockText(), "11-05-1995 13:05:09");
}

}  // namespace
}  // namespace whirligo
