// The screen in terminals of every size: a whole screen with its frame
// wherever one fits, the terminal filled with --fit, resizes followed, and
// the PC's own colours on a terminal of 256 colours.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

// The part of the pane a screen of columns x rows takes, from (top, left)
// (0-based), as lines of its own.
std::vector<std::string> Crop(const std::vector<std::string>& lines, int top, int left, int columns, int rows) {
  std::vector<std::string> part;
  for (int row = 0; row < rows && top + row < static_cast<int>(lines.size()); ++row) {
    part.push_back(Slice(lines[static_cast<std::size_t>(top + row)], left + 1, columns));
  }
  return part;
}

bool ShowsClockAt(const std::vector<std::string>& lines, int column) {
  static const std::regex kClock(R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d)");
  return !lines.empty() && std::regex_match(Slice(lines[0], column, 19), kClock);
}

// Waits until the pane shows a right frame of a screen of columns x rows at
// (top, left), with the clock in its place.
::testing::AssertionResult ShowsScreen(TmuxSession& session, int columns, int rows, int top = 0, int left = 0) {
  std::string problem;
  const bool right = session.WaitFor([&] {
    const std::vector<std::string> screen = Crop(session.Lines(), top, left, columns, rows);
    problem = FrameProblem(screen, rows, false, columns);
    if (problem.empty() && !ShowsClockAt(screen, 30 + (columns - 80) / 2)) problem = "no clock";
    return problem.empty();
  });
  if (right) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problem << "\n" << session.Capture();
}

void EndWithEsc(TmuxSession& session) {
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_FALSE(session.AlternateOn());
}

struct SizeCase {
  const char* name;
  std::vector<std::string> argv;
  int terminalColumns, terminalRows;
  int columns, rows, top, left;  // the screen and where it shows
};

TEST(AnyTerminalEndToEnd, AWholeScreenInEveryTerminal) {
  const SizeCase cases[] = {
      {"80x24", {WHIRLIGO_BINARY}, 80, 24, 80, 24, 0, 0},
      {"50 in 80x30", {WHIRLIGO_BINARY, "50"}, 80, 30, 80, 30, 0, 0},
      {"80x25 in 120x40, centred", {WHIRLIGO_BINARY}, 120, 40, 80, 25, 7, 20},
      {"--fit at 132x43", {WHIRLIGO_BINARY, "--fit"}, 132, 43, 132, 43, 0, 0},
      {"--fit at 80x10", {WHIRLIGO_BINARY, "--fit"}, 80, 10, 80, 10, 0, 0},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxOptions options;
    options.columns = c.terminalColumns;
    options.rows = c.terminalRows;
    TmuxSession session(c.argv, options);
    ASSERT_TRUE(ShowsScreen(session, c.columns, c.rows, c.top, c.left));
    // Space lays it out anew at the same size.
    session.SendKeys({"Space"});
    ASSERT_TRUE(ShowsScreen(session, c.columns, c.rows, c.top, c.left));
    EndWithEsc(session);
  }
}

TEST(AnyTerminalEndToEnd, AResizeLaysTheScreenOutAtTheNewSize) {
  {
    SCOPED_TRACE("--fit");
    TmuxSession session({WHIRLIGO_BINARY, "--fit"});
    ASSERT_TRUE(ShowsScreen(session, 80, 25));
    session.Resize(100, 30);
    ASSERT_TRUE(ShowsScreen(session, 100, 30));
    session.Resize(80, 24);
    ASSERT_TRUE(ShowsScreen(session, 80, 24));
    EndWithEsc(session);
  }
  {
    SCOPED_TRACE("without --fit");
    TmuxSession session({WHIRLIGO_BINARY});
    ASSERT_TRUE(ShowsScreen(session, 80, 25));
    session.Resize(100, 30);  // as large as the mode: the mode's screen, centred
    ASSERT_TRUE(ShowsScreen(session, 80, 25, 2, 10));
    session.Resize(80, 20);  // fewer rows than the mode: a screen of them
    ASSERT_TRUE(ShowsScreen(session, 80, 20));
    EndWithEsc(session);
  }
}

// On a 256-colour terminal the PC colours are the palette's nearest to the
// PC's own (256-colour codes); --palette=terminal keeps the terminal's 16.
TEST(AnyTerminalEndToEnd, ThePcPaletteOnA256ColourTerminal) {
  for (bool pc : {true, false}) {
    SCOPED_TRACE(pc ? "pc" : "terminal");
    std::vector<std::string> argv = {WHIRLIGO_BINARY};
    if (!pc) argv.push_back("--palette=terminal");
    TmuxSession session(argv);  // tmux-256color
    ASSERT_TRUE(ShowsScreen(session, 80, 25));
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForExit());
    const std::string output = session.RawOutput();
    // The frame is white (15): 231 in the palette, bright white 97 otherwise.
    EXPECT_EQ(output.find("\x1b[38;5;231m") != std::string::npos, pc);
    EXPECT_EQ(output.find("\x1b[38;5;") != std::string::npos, pc);
    EXPECT_EQ(output.find("\x1b[48;5;") != std::string::npos, pc);
    EXPECT_EQ(output.find("\x1b[97m") != std::string::npos, !pc);
  }
}

}  // namespace
}  // namespace whirligo::e2e
