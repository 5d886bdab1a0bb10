// The mouse under --screensaver: reported while the display runs, ending it
// as a key does, and never left on by any way out. Without --screensaver no
// mouse mode is ever set, so the terminal's own selection keeps working.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

// tmux's flags of the pane: any-event tracking (1003) and SGR reports (1006),
// and whether any mouse mode at all is on.
bool AnyEventTracking(TmuxSession& session) { return session.Format("#{mouse_all_flag}") == "1"; }
bool SgrReports(TmuxSession& session) { return session.Format("#{mouse_sgr_flag}") == "1"; }
bool AnyMouseMode(TmuxSession& session) { return session.Format("#{mouse_any_flag}") == "1" || SgrReports(session); }

void StartScreensaver(TmuxSession& session) {
  StartDisplay(session);
  ASSERT_TRUE(session.WaitFor([&] { return AnyEventTracking(session) && SgrReports(session); }))
      << "mouse reporting is not on";
}

TEST(ScreensaverMouseEndToEnd, AMouseReportEndsItAndTurnsReportingOff) {
  const std::vector<std::string> reports = {
      "\x1b[<35;10;5M",  // a move
      "\x1b[<0;40;12M",  // a click
      "\x1b[<65;1;1M",   // the wheel
  };
  for (const std::string& report : reports) {
    SCOPED_TRACE(report.substr(1));
    TmuxSession session({WHIRLIGO_BINARY, "--screensaver"});
    StartScreensaver(session);
    session.SendBytes(report);
    ASSERT_TRUE(session.WaitForExit()) << session.Capture();
    EXPECT_EQ(session.ExitStatus(), 0);
    EXPECT_FALSE(session.AlternateOn());
    EXPECT_FALSE(AnyMouseMode(session));
    const std::string output = session.RawOutput();
    EXPECT_NE(output.find("\x1b[?1003l"), std::string::npos);
    EXPECT_NE(output.find("\x1b[?1006l"), std::string::npos);
  }
}

// A suspend gives the mouse back with the rest of the terminal and takes it
// again on resume; a signal and a crash leave it off.
TEST(ScreensaverMouseEndToEnd, EveryWayOutTurnsReportingOff) {
  {
    SCOPED_TRACE("suspend and resume");
    TmuxSession session({WHIRLIGO_BINARY, "--screensaver"});
    StartScreensaver(session);
    session.SendKeys({"C-z"});
    ASSERT_TRUE(session.WaitFor([&] { return session.Stopped(); }));
    EXPECT_FALSE(AnyMouseMode(session));
    session.Resume();
    ASSERT_TRUE(session.WaitFor([&] { return session.AlternateOn() && AnyEventTracking(session); }));
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 0);
    EXPECT_FALSE(AnyMouseMode(session));
  }
  std::vector<int> signals = {SIGTERM};
#ifndef WHIRLIGO_SANITIZED  // the sanitizers keep the crash signals for their own reports
  signals.push_back(SIGSEGV);
#endif
  for (int signal : signals) {
    SCOPED_TRACE(strsignal(signal));
    TmuxSession session({WHIRLIGO_BINARY, "--screensaver"});
    StartScreensaver(session);
    session.Signal(signal);
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 128 + signal);
    EXPECT_FALSE(AnyMouseMode(session));
  }
}

// Without --screensaver no mouse mode is set at any time, and a mouse
// report is a key that is no command: the display runs on.
TEST(ScreensaverMouseEndToEnd, WithoutScreensaverNoMouseModeIsSet) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  EXPECT_FALSE(AnyMouseMode(session));
  session.SendBytes("\x1b[<35;10;5M");
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitFor([&] { return ShowsClock(session); }));
  EXPECT_FALSE(session.Dead());
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  const std::string output = session.RawOutput();
  for (const char* mode : {"1000", "1002", "1003", "1005", "1006", "1015"}) {
    EXPECT_EQ(output.find(std::string("\x1b[?") + mode), std::string::npos) << mode;
  }
}

}  // namespace
}  // namespace whirligo::e2e
