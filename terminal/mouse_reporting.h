// Mouse reporting, for the screensaver: the terminal reports every move,
// click and wheel turn (any-event tracking, DEC private mode 1003) in SGR
// form (mode 1006: "\x1b[<b;x;yM"), a control sequence of printable bytes
// that the key decoder takes as one key that is no command. (The older form
// puts raw coordinate bytes behind "\x1b[M", which would come apart.)
#pragma once

#include <string>

namespace whirligo {

inline constexpr char kMouseReportingOn[] = "\x1b[?1003h\x1b[?1006h";
inline constexpr char kMouseReportingOff[] = "\x1b[?1006l\x1b[?1003l";

// The strings that take and give back the terminal, with mouse reporting
// on last when it is taken and off first when it is given back, so every way
// out that sends `leave` (the end, a suspend, a signal, a crash) turns it off.
inline void AddMouseReporting(std::string& enter, std::string& leave) {
  enter += kMouseReportingOn;
  leave.insert(0, kMouseReportingOff);
}

}  // namespace whirligo
