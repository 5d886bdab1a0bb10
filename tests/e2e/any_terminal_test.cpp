// The screen in terminals of every size: a whole screen with its frame
// wherever one fits, the terminal filled with --fit, resizes followed, and
// the PC's own colours on a terminal of 256 colours.
#include <gtest/gtest.h>

#include <algorithm>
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
    if (problem.empty() && !ShowsClockAt(screen, columns / 2 - 10)) problem = "no clock";
    return problem.empty();
  });
  if (right) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << problem << "\n" << session.Capture();
}

std::string Repeated(const std::string& text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// Esc ends the program with status 0 and the normal screen back.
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
      {"--fit at 255x80", {WHIRLIGO_BINARY, "--fit"}, 255, 80, 255, 80, 0, 0},
      {"--fit at 80x10", {WHIRLIGO_BINARY, "--fit"}, 80, 10, 80, 10, 0, 0},
      {"--fit at 60x20", {WHIRLIGO_BINARY, "--fit"}, 60, 20, 60, 20, 0, 0},
      {"--fit at 40x12", {WHIRLIGO_BINARY, "--fit"}, 40, 12, 40, 12, 0, 0},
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

// Narrow panes with --fit: seed 22 splits the one band of 40x12 and both
// bands of 60x20, so the split rule's junctions show (the top one lies under
// the clock, as on 80 columns): on the bottom line, and where the rules of
// the two bands meet. The version line moves left and is cut at the frame's
// inner edge, the corner kept.
TEST(AnyTerminalEndToEnd, NarrowPanesWithFitGetAWholeFrameWithItsJunctions) {
  struct Case {
    int columns, rows;
    int crossingRow;  // 0: one band
    std::string version;
  };
  const Case cases[] = {
      {40, 12, 0, "Whirligo by Kalva Dornwick. Vers:1.00a"},
      {60, 20, 11, "Whirligo by Kalva Dornwick. Vers:1.00a Last Updated:02-Sep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    TmuxOptions options;
    options.columns = c.columns;
    options.rows = c.rows;
    TmuxSession session({WHIRLIGO_BINARY, "--fit", "--seed=22"}, options);
    ASSERT_TRUE(ShowsScreen(session, c.columns, c.rows));
    const int middle = c.columns / 2 + 1;
    EXPECT_EQ(Slice(session.Row(c.rows), middle, 1), "╧") << session.Capture();
    for (int row = 2; row < c.rows; ++row) {
      EXPECT_EQ(Slice(session.Row(row), middle, 1), row == c.crossingRow ? "┼" : "│") << row;
    }
    session.SendKeys({"v"});
    ASSERT_TRUE(session.WaitFor([&] { return Slice(session.Row(c.rows), 2, c.columns - 2) == c.version; }))
        << session.Capture();
    EXPECT_EQ(Slice(session.Row(c.rows), 1, 1), "╚");
    EXPECT_EQ(Slice(session.Row(c.rows), c.columns, 1), "╝");
    EndWithEsc(session);
  }
}

// Without --fit a narrow pane shows the top-left part of the 80-column
// screen, and with --fit a pane narrower than 40 columns the top-left part
// of a 40-column one: the frame's left corner and the clock where the wider
// screen has them, no right corner.
TEST(AnyTerminalEndToEnd, APaneNarrowerThanTheScreenShowsItsTopLeftPart) {
  struct Case {
    std::vector<std::string> argv;
    int terminalColumns, terminalRows;
    int clockColumn;
    std::string clock;  // what shows of it
  };
  const Case cases[] = {
      {{WHIRLIGO_BINARY}, 40, 12, 30, R"(\d\d-\d\d-\d{4} )"},
      {{WHIRLIGO_BINARY}, 60, 20, 30, R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d)"},
      {{WHIRLIGO_BINARY, "--fit"}, 30, 8, 10, R"(\d\d-\d\d-\d{4} \d\d:\d\d:\d\d)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv.size() > 1 ? "--fit" : "without --fit");
    SCOPED_TRACE(c.terminalColumns);
    TmuxOptions options;
    options.columns = c.terminalColumns;
    options.rows = c.terminalRows;
    TmuxSession session(c.argv, options);
    const std::regex clock(c.clock);
    const int cells = std::min(19, c.terminalColumns - c.clockColumn + 1);
    ASSERT_TRUE(session.WaitFor([&] { return std::regex_match(Slice(session.Row(1), c.clockColumn, cells), clock); }))
        << session.Capture();
    const std::string top = session.Row(1);
    EXPECT_EQ(Slice(top, 1, 1), "╔") << session.Capture();
    EXPECT_EQ(Slice(top, 2, c.clockColumn - 2), Repeated("═", c.clockColumn - 2)) << session.Capture();
    EXPECT_EQ(top.find("╗"), std::string::npos) << session.Capture();
    for (int row = 2; row <= c.terminalRows; ++row) {
      const std::string side = Slice(session.Row(row), 1, 1);
      EXPECT_TRUE(side == "║" || side == "╟" || side == "╚") << row << "\n" << session.Capture();
    }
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
    session.Resize(41, 12);
    ASSERT_TRUE(ShowsScreen(session, 41, 12));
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
