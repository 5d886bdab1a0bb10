// Leaving clears the screen the display drew, on every way out, before it
// leaves the alternate screen: where that screen is off although the
// terminal's entry names it (tmux with `alternate-screen off`, as GNU
// screen's default and xterm's titeInhibit), no frame is left behind. The
// help and --version draw no frame and clear nothing. A crash reads the
// answers still on their way, so none reaches the shell.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "own_terminal.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

using expected::kExitLines;
// tmux-256color's clear.
constexpr char kClear[] = "\x1b[H\x1b[2J";

TmuxOptions WithoutAlternateScreen() {
  TmuxOptions options;
  options.settings = {"setw -g alternate-screen off"};
  return options;
}

// Every row from `first` (0-based) on is blank, or the shell's own report
// of the signal that ended the program.
void ExpectBlankFrom(TmuxSession& session, std::size_t first, const std::string& shellReport = "") {
  const std::vector<std::string> lines = session.Lines();
  for (std::size_t row = first; row < lines.size(); ++row) {
    if (!shellReport.empty() && lines[row] == shellReport) continue;
    EXPECT_EQ(lines[row], "") << "row " << row + 1 << "\n" << session.Capture();
  }
}

// Esc ends the display with status 0, and the exit lines stand alone on the
// top three rows.
void EndWithExitLinesOnTop(TmuxSession& session) {
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  const std::vector<std::string> lines = session.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), kExitLines) << session.Capture();
}

TEST(LeavingEndToEnd, EscLeavesOnlyTheExitLinesWithoutTheAlternateScreen) {
  TmuxSession session({WHIRLIGO_BINARY}, WithoutAlternateScreen());
  StartDisplay(session);
  EndWithExitLinesOnTop(session);
  ExpectBlankFrom(session, 3);
}

TEST(LeavingEndToEnd, SignalsCrashesAndSuspendLeaveNoFrame) {
  std::vector<int> signals = {SIGTERM, SIGHUP};
#ifndef WHIRLIGO_SANITIZED  // the sanitizers keep the crash signals for their own reports
  signals.push_back(SIGSEGV);
#endif
  for (const int signal : signals) {
    SCOPED_TRACE(strsignal(signal));
    TmuxSession session({WHIRLIGO_BINARY}, WithoutAlternateScreen());
    StartDisplay(session);
    session.Signal(signal);
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 128 + signal);
    ExpectBlankFrom(session, 0, signal == SIGSEGV ? "Segmentation fault" : "");
  }
  SCOPED_TRACE("suspend");
  TmuxSession session({WHIRLIGO_BINARY}, WithoutAlternateScreen());
  StartDisplay(session);
  session.SendKeys({"C-z"});
  ASSERT_TRUE(session.WaitFor([&] { return session.Stopped(); }));
  ASSERT_TRUE(session.WaitFor([&] { return session.Lines().empty() || session.Lines()[0].empty(); }));
  ExpectBlankFrom(session, 0);
  session.Resume();
  ASSERT_TRUE(session.WaitFor([&] { return ShowsClock(session); })) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  ExpectBlankFrom(session, 3);
}

// The exit lines land on the normal screen where the cursor was when the
// display began; each blanks the rest of its row, so nothing the terminal
// kept there (rows it rewrapped after a resize, say) stands behind them.
TEST(LeavingEndToEnd, EachExitLineBlanksTheRestOfItsRow) {
  const std::string rows(60, '=');
  TmuxSession session({"sh", "-c",
                       "printf '%s\\n%s\\n%s\\n\\033[3A' " + rows + " " + rows + " " + rows + "; exec \"$0\"",
                       WHIRLIGO_BINARY});
  ASSERT_TRUE(session.WaitFor([&] { return ShowsClock(session); })) << session.Capture();
  EndWithExitLinesOnTop(session);
}

TEST(LeavingEndToEnd, HelpAndVersionClearNothing) {
  for (const char* argument : {"?", "--version"}) {
    SCOPED_TRACE(argument);
    TmuxSession session({WHIRLIGO_BINARY, argument}, WithoutAlternateScreen());
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 0);
    EXPECT_EQ(session.RawOutput().find(kClear), std::string::npos);
    EXPECT_EQ(session.RawOutput().find("\x1b[?1049"), std::string::npos);
  }
}

// "Please wait, initializing..." goes to the terminal before the first
// layout, while the questions are answered.
TEST(LeavingEndToEnd, PleaseWaitComesFirst) {
  PtyOptions options;
  options.answers.delay = std::chrono::milliseconds(200);
  OwnTerminal terminal(options);
  ASSERT_TRUE(terminal.ReadUntil([&] {
    return terminal.Output().find("╔") != std::string::npos &&
           terminal.AnsweredAt() != OwnTerminal::Clock::time_point{};
  }));
  const std::size_t wait = terminal.Output().find("Please wait, initializing...");
  ASSERT_NE(wait, std::string::npos);
  EXPECT_LT(wait, terminal.Output().find("╔"));
  EXPECT_LT(terminal.ReadAt(wait), terminal.AnsweredAt());
  terminal.Type("\x1b");
  ASSERT_TRUE(terminal.ReadUntil([&] { return !terminal.Running(); }));
}

#ifndef WHIRLIGO_SANITIZED
// A crash right after the last question, with the answers 100 ms later:
// the display reads them on its way out, and none is left for the shell.
TEST(LeavingEndToEnd, ACrashReadsTheAnswersStillOnTheirWay) {
  PtyOptions options;
  options.answers.delay = std::chrono::milliseconds(100);
  OwnTerminal terminal(options);
  ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Output().find("\x1b[c") != std::string::npos; }));
  terminal.Signal(SIGSEGV);
  ASSERT_TRUE(terminal.ReadUntil([&] { return !terminal.Running(); }));
  EXPECT_EQ(terminal.Status(), 128 + SIGSEGV);
  // The terminal answers, 100 ms after the question, whatever the program
  // did meanwhile.
  ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.AnsweredAt() != OwnTerminal::Clock::time_point{}; }));
  EXPECT_EQ(terminal.InputWaiting(), 0);
  EXPECT_EQ(terminal.Output().find("^["), std::string::npos) << "echoed";
}
#endif

}  // namespace
}  // namespace whirligo::e2e
