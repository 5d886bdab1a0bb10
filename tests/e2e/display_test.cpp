// The running display in a real terminal: the clock line, the version line,
// keys that must do nothing, the ways out, resizing and a non-UTF-8 locale.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "own_terminal.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

using expected::kExitLines;
using expected::kVersionLine;

int CountOf(const std::string& text, const std::regex& pattern) {
  return static_cast<int>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator()));
}

TEST(DisplayEndToEnd, ClockLineShowsTheLocalDateAndTime) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  EXPECT_TRUE(session.AlternateOn());
  EXPECT_FALSE(session.CursorVisible());

  // The clock keeps up with the local clock: within a couple of seconds.
  std::time_t before = std::time(nullptr);
  const std::string shown = ClockText(session);
  std::tm parsed{};
  ASSERT_EQ(std::sscanf(shown.c_str(), "%2d-%2d-%4d %2d:%2d:%2d", &parsed.tm_mon, &parsed.tm_mday, &parsed.tm_year,
                        &parsed.tm_hour, &parsed.tm_min, &parsed.tm_sec),
            6)
      << shown;
  parsed.tm_mon -= 1;
  parsed.tm_year -= 1900;
  parsed.tm_isdst = -1;
  const std::time_t shownTime = std::mktime(&parsed);
  EXPECT_LE(shownTime, std::time(nullptr)) << shown;
  EXPECT_GE(shownTime, before - 3) << shown;
  // ... and it moves on.
  EXPECT_TRUE(session.WaitFor([&] { return ShowsClock(session) && ClockText(session) != shown; }, 4s));
}

TEST(DisplayEndToEnd, VShowsTheVersionOnTheBottomRow) {
  for (const char* key : {"v", "V"}) {
    SCOPED_TRACE(key);
    TmuxSession session({WHIRLIGO_BINARY});
    StartDisplay(session);
    session.SendKeys({key});
    ASSERT_TRUE(session.WaitFor([&] { return Slice(session.Row(25), 5, 61) == kVersionLine; })) << session.Capture();
    EXPECT_FALSE(session.Dead());
  }
}

// Space lays the screen out anew, and a new layout removes the version line.
TEST(DisplayEndToEnd, SpaceRedrawsTheScreenOverTheVersionLine) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  session.SendKeys({"v"});
  ASSERT_TRUE(session.WaitFor([&] { return Slice(session.Row(25), 5, 61) == kVersionLine; }));
  session.SendKeys({"Space"});
  EXPECT_TRUE(session.WaitFor([&] { return Slice(session.Row(25), 5, 61) != kVersionLine; })) << session.Capture();
  EXPECT_FALSE(session.Dead());
}

// Keys that are no command must neither end the program nor act as one. The
// V at the end shows that every key before it was read.
TEST(DisplayEndToEnd, OtherKeysDoNothing) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  session.SendKeys({"C-s",   "C-q",    "Up", "Down", "Left", "Right", "Home", "End", "PPage",
                    "NPage", "IC",     "DC", "F1",   "F2",   "F5",    "F10",  "F12", "BTab",
                    "Tab",   "BSpace", "x",  "q",    "Z",    "1",     "?",    "M-x"});
  session.SendText("é€");
  session.SendKeys({"v"});
  ASSERT_TRUE(session.WaitFor([&] { return Slice(session.Row(25), 5, 61) == kVersionLine; })) << session.Capture();
  EXPECT_FALSE(session.Dead());
  EXPECT_TRUE(session.AlternateOn());
  EXPECT_TRUE(ShowsClock(session));
}

TEST(DisplayEndToEnd, EscEndsAtOnceWithTheExitLinesOnTheNormalScreen) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  session.SendKeys({"Escape"});
  // A second at most: the escape delay must not be the library's second.
  ASSERT_TRUE(session.WaitForExit(900ms));
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_FALSE(session.AlternateOn());
  EXPECT_TRUE(session.CursorVisible());
  const std::vector<std::string> lines = session.Lines();
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), kExitLines) << session.Capture();
  for (std::size_t row = 3; row < lines.size(); ++row) EXPECT_EQ(lines[row], "") << "row " << row + 1;
}

// An Esc that comes hard on the heels of other keys (in one burst, as a
// fast typist or a paste gives them) is still the Esc key.
TEST(DisplayEndToEnd, EscRightAfterOtherKeysStillEnds) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  session.SendKeys({"Up", "M-x", "F5", "Left", "Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.Lines()[0], kExitLines[0]);
}

// On a terminal that says it knows synchronized output (tmux 3.3 does not
// answer the question, so the terminal is one of the test's own).
TEST(DisplayEndToEnd, FramesAreSentAsSynchronizedUpdates) {
  OwnTerminal terminal;
  ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Output().find("╔") != std::string::npos; }));
  terminal.Type("\x1b");
  ASSERT_TRUE(terminal.ReadUntil([&] { return !terminal.Running(); }));
  const std::string output = terminal.Output();
  const auto begin = output.find("\x1b[?2026h");
  ASSERT_NE(begin, std::string::npos);
  EXPECT_NE(output.find("\x1b[?2026l", begin), std::string::npos);
  EXPECT_EQ(CountOf(output, std::regex("\x1b\\[\\?2026h")), CountOf(output, std::regex("\x1b\\[\\?2026l")));
}

struct SignalCase {
  const char* name;
  int signal;  // sent with kill, or 0 for Ctrl-C typed at the terminal
  int status;
};

TEST(DisplayEndToEnd, SignalsRestoreTheTerminalAndEndWithTheirStatus) {
  const SignalCase cases[] = {
      {"SIGTERM", SIGTERM, 143},
      {"SIGHUP", SIGHUP, 129},
      {"Ctrl-C", 0, 130},
  };
  for (const SignalCase& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxSession session({WHIRLIGO_BINARY});
    StartDisplay(session);
    if (c.signal != 0) {
      session.Signal(c.signal);
    } else {
      session.SendKeys({"C-c"});
    }
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), c.status);
    EXPECT_FALSE(session.AlternateOn());
    EXPECT_TRUE(session.CursorVisible());
  }
}

// Input that has ended (here the keyboard is /dev/null) ends the program,
// with the terminal restored, instead of leaving it spinning.
TEST(DisplayEndToEnd, TheEndOfInputEndsTheProgram) {
  TmuxSession session({"sh", "-c", "exec \"$0\" < /dev/null", WHIRLIGO_BINARY});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 129);
  EXPECT_FALSE(session.AlternateOn());
  EXPECT_TRUE(session.CursorVisible());
}

TEST(DisplayEndToEnd, WithoutATerminalTheDisplayRefusesToStart) {
  // Standard output to a file, and to a pipe; the status as the shell saw it.
  for (const char* redirection : {" 2>&1 >/dev/null; echo $?", " 2>&1 | cat"}) {
    SCOPED_TRACE(redirection);
    std::string output;
    RunShell(std::string("'") + WHIRLIGO_BINARY + "'" + redirection, &output);
    const std::vector<std::string> lines = SplitLines(output);
    ASSERT_GE(lines.size(), 1u) << output;
    EXPECT_EQ(lines[0], "whirligo: standard output is not a terminal; the display needs one");
  }
  std::string output;
  EXPECT_EQ(RunShell(std::string("'") + WHIRLIGO_BINARY + "' >/dev/null 2>&1", &output), 1);
  EXPECT_EQ(output, "");
}

// A terminal type without cursor addressing, or an unknown one, is refused
// with a line on standard error and status 1, and the terminal is untouched.
TEST(DisplayEndToEnd, AnUnusableTerminalTypeIsRefused) {
  for (const char* term : {"dumb", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    TmuxOptions options;
    options.term = term;
    TmuxSession session({WHIRLIGO_BINARY}, options);
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 1);
    EXPECT_NE(session.Lines()[0].find("whirligo: "), std::string::npos) << session.Capture();
    EXPECT_EQ(session.RawOutput().find("\x1b[?1049h"), std::string::npos);
  }
}

TEST(DisplayEndToEnd, SuspendRestoresTheTerminalAndResumeRedraws) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  session.SendKeys({"C-z"});
  ASSERT_TRUE(session.WaitFor([&] { return session.Stopped(); }));
  EXPECT_FALSE(session.AlternateOn());
  EXPECT_TRUE(session.CursorVisible());
  session.Resume();
  ASSERT_TRUE(session.WaitFor([&] { return session.AlternateOn() && ShowsClock(session); }));
  EXPECT_FALSE(session.CursorVisible());
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

// Smaller sizes clip the grid, larger ones centre it; after each change the
// screen is drawn anew, with nothing left over from the size before.
TEST(DisplayEndToEnd, ResizingRedrawsWithoutStaleCells) {
  static const std::regex kClock(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d)");
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);

  session.Resize(100, 31);  // centred: 10 columns and 3 rows aside
  ASSERT_TRUE(session.WaitFor([&] { return std::regex_match(Slice(session.Row(4), 40, 19), kClock); }))
      << session.Capture();
  EXPECT_EQ(CountOf(session.Capture(), kClock), 1) << session.Capture();

  for (const auto& [columns, rows] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {20, 5}}) {
    session.Resize(columns, rows);
    const std::string width = std::to_string(columns);
    ASSERT_TRUE(session.WaitFor([&] { return session.Format("#{window_width}") == width; }));
  }

  session.Resize(60, 20);  // clipped: the top-left 60 x 20 cells
  ASSERT_TRUE(session.WaitFor([&] { return std::regex_match(Slice(session.Row(1), 30, 19), kClock); }))
      << session.Capture();

  session.Resize(80, 25);
  ASSERT_TRUE(session.WaitFor([&] { return ShowsClock(session); })) << session.Capture();
  EXPECT_TRUE(session.WaitFor([&] { return CountOf(session.Capture(), kClock) == 1; })) << session.Capture();
  EXPECT_FALSE(session.Dead());
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
}

// Under a locale without UTF-8 only ASCII reaches the terminal; rules come
// from the terminal's own line-drawing set.
TEST(DisplayEndToEnd, WithoutUtf8TheScreenIsPlainAscii) {
  TmuxOptions options;
  options.lang = "C";
  TmuxSession session({WHIRLIGO_BINARY}, options);
  StartDisplay(session);
  session.SendKeys({"v"});
  ASSERT_TRUE(session.WaitFor([&] { return Slice(session.Row(25), 5, 61) == kVersionLine; }));
  EXPECT_TRUE(IsAscii(session.Capture())) << session.Capture();
  const bool framed = session.Row(1).rfind("Please wait", 0) != 0;
  if (framed) {
    // The outer frame's corner is drawn from the line-drawing set.
    EXPECT_EQ(Slice(session.Row(1), 1, 1), "l") << session.Capture();
    // tmux keeps a line-drawing cell as its letter; the set was switched
    // on (shift out to G1, or G0 designated as the line-drawing set).
    const std::string output = session.RawOutput();
    EXPECT_TRUE(output.find('\x0e') != std::string::npos || output.find("\x1b(0") != std::string::npos);
  }
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.Lines()[0], kExitLines[0]);
  EXPECT_TRUE(IsAscii(session.RawOutput()));
}

}  // namespace
}  // namespace whirligo::e2e
