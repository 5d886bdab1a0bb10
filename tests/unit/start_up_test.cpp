#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "../support/screen_size_print.h"
#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/option_words.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

std::string RowText(const TextConsole& console, int row) {
  std::string text;
  for (int column = 1; column <= kColumns; ++column) text += static_cast<char>(console.CharAt(row, column));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

const std::vector<std::string> kHelpAndExitLines = expected::HelpAndExitLines();

class StartUpTest : public ::testing::Test {
 protected:
  void Run(const std::string& tail) { RunWhirligo(ParseCommandTail(tail), state, console); }
  void RunWords(const std::vector<std::string_view>& words) {
    const CommandLine line = ReadCommandLine(words);
    ASSERT_EQ(line.refusal, "");
    RunWhirligo(line.options, state, console);
  }

  ScriptedDevice device;
  TextConsole console{device};
  ProgramState state;
};

TEST_F(StartUpTest, HelpScreenThenExitLinesAndNoPass) {
  for (const char* tail : {"?", "50 ?"}) {
    SCOPED_TRACE(tail);
    Run(tail);
    EXPECT_EQ(console.ScreenLines(), std::string(tail) == "?" ? 25 : 50);
    for (int row = 1; row <= 18; ++row) EXPECT_EQ(RowText(console, row), kHelpAndExitLines[row - 1]) << row;
    EXPECT_EQ(RowText(console, 19), "");
    EXPECT_EQ(console.CursorRow(), 19);
    EXPECT_EQ(console.CursorColumn(), 1);
    EXPECT_FALSE(state.running);
    EXPECT_EQ(device.ReadKeyCalls(), 0u);
    EXPECT_EQ(device.RandomCalls(), 0u);
    EXPECT_EQ(state.words.verbs.count, 19);  // the lists load on this path too
  }
}

TEST_F(StartUpTest, HelpKeepsWhatTheScreenHeld) {
  // The help screen clears nothing and sets no colour.
  console.SetColour(3, 1);
  console.Write("earlier");
  console.MoveTo(2, 1);
  Run("-?");
  EXPECT_EQ(RowText(console, 1), "earlier");
  EXPECT_EQ(RowText(console, 2), kHelpAndExitLines[0]);
  EXPECT_EQ(console.Grid().at(2, 1).foreground, 3);
  EXPECT_EQ(console.Grid().at(2, 1).background, 1);
}

TEST_F(StartUpTest, VersionWritesTheExitLinesOnly) {
  Run("--VERSION");
  EXPECT_EQ(RowText(console, 1), "Whirligo by Kalva Dornwick");
  EXPECT_EQ(RowText(console, 2), "Version: 1.00a");
  EXPECT_EQ(RowText(console, 3), "Last Updated:02-Sep-92");
  EXPECT_EQ(console.CursorRow(), 4);
  EXPECT_EQ(device.ReadKeyCalls(), 0u);
}

TEST_F(StartUpTest, StartsTheLoopWithTheStateSetAndEscEndsIt) {
  device.SetClock({2026, 12, 22, 10, 30, 15, 42});
  device.QueueKey("\x1b");
  Run("50");
  EXPECT_DOUBLE_EQ(device.LastSeed(), 10 * 3600 + 30 * 60 + 15.42);
  EXPECT_EQ(state.screenLines, 50);
  EXPECT_FALSE(state.running);
  EXPECT_TRUE(state.autoChange);
  EXPECT_FALSE(state.needLayout);  // the first pass laid the screen out
  EXPECT_EQ(state.backColours, "1357");
  EXPECT_EQ(state.foreColours, "0ABCEF");
  EXPECT_EQ(state.shadeChars, std::string("\xDB\xB0\xB1\xB2\x08"));
  EXPECT_EQ(device.ReadKeyCalls(), 1u);
  // Esc selects 25 rows, colour 7 on 0, a cleared screen: the exit lines at
  // the top left.
  EXPECT_EQ(console.ScreenLines(), 25);
  EXPECT_EQ(RowText(console, 1), "Whirligo by Kalva Dornwick");
  EXPECT_EQ(RowText(console, 2), "Version: 1.00a");
  EXPECT_EQ(RowText(console, 3), "Last Updated:02-Sep-92");
  for (int row = 4; row <= 25; ++row) EXPECT_EQ(RowText(console, row), "") << row;
  for (int column = 1; column <= kColumns; ++column) {
    EXPECT_EQ(console.Grid().at(10, column).foreground, 7);
    EXPECT_EQ(console.Grid().at(10, column).background, 0);
  }
}

TEST_F(StartUpTest, OptionHelpListsTheOptionWordsWithNothingScrolledAway) {
  const std::vector<std::string> expected = expected::OptionHelpAndExitLines();
  const int count = static_cast<int>(expected.size());
  for (const std::vector<std::string_view>& words :
       {std::vector<std::string_view>{"--help"}, {"-h"}, {"50", "--HELP"}, {"43", "?", "-H"}}) {
    SCOPED_TRACE(words.back());
    ProgramState fresh;
    state = fresh;
    console.SetScreenLines(25);
    console.ClearScreen();
    RunWords(words);
    // Taller than 25 rows: a grid that holds all of it, and at least the
    // rows asked for.
    EXPECT_GE(console.ScreenLines(), count + 2);
    EXPECT_GE(console.ScreenLines(), state.screenLines);
    for (int row = 1; row <= count; ++row) EXPECT_EQ(RowText(console, row), expected[row - 1]) << row;
    EXPECT_EQ(console.CursorRow(), count + 1);
    EXPECT_EQ(console.CursorColumn(), 1);
    EXPECT_FALSE(state.running);
    EXPECT_EQ(device.ReadKeyCalls(), 0u);
  }
  for (const std::string& line : expected) EXPECT_LT(line.size(), 80u) << line;
}

TEST_F(StartUpTest, ASeedReplacesTheSecondsSinceMidnight) {
  device.SetClock({2026, 12, 22, 10, 30, 15, 42});
  device.QueueKey("\x1b");
  RunWords({"--seed=0"});
  EXPECT_EQ(device.LastSeed(), 0.0);
  ScriptedDevice other;
  TextConsole otherConsole{other};
  ProgramState otherState;
  other.QueueKey("\x1b");
  const CommandLine line = ReadCommandLine({"--seed", "4294967295"});
  RunWhirligo(line.options, otherState, otherConsole);
  EXPECT_EQ(other.LastSeed(), 4294967295.0);
}

// The first screen: start-up, then one pass whose key ("a") makes no tick.
ScreenGrid FirstScreen(const std::vector<std::string_view>& words, const ClockReading& clock) {
  ScriptedDevice device;
  device.SetClock(clock);
  TextConsole console{device};
  ProgramState state;
  StartUp(ReadCommandLine(words).options, state, console);
  device.QueueKey("a");
  RunPass(state, console);
  return console.Grid();
}

TEST(SeedTest, TheSameSeedGivesTheSameFirstScreenAtAnyTime) {
  const ScreenGrid first = FirstScreen({"--seed=1234"}, {2026, 1, 2, 3, 4, 5, 6});
  EXPECT_EQ(first.cells, FirstScreen({"--seed=1234"}, {2030, 6, 7, 22, 59, 1, 99}).cells);
  EXPECT_NE(first.cells, FirstScreen({"--seed=1235"}, {2026, 1, 2, 3, 4, 5, 6}).cells);
  EXPECT_EQ(first.at(1, 1).code, 201);  // the frame is drawn
}

TEST(StartUpRunTest, ScreensaverAndTimedExitEndWithTheExitLines) {
  const struct {
    std::vector<std::string_view> words;
    std::vector<std::string> keys;
    std::size_t reads;
  } cases[] = {
      {{"--screensaver", "50"}, {"", "", "x"}, 3},
      {{"--exit-after=0.5", "43"}, {}, 4},  // the uptime moves 0.125 a read
      {{"--exit-after", "2", "--screensaver"}, {"", "Q"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.front());
    ScriptedDevice device;
    device.AdvanceUptimeEachRead(0.125);
    device.QueueKeys(c.keys);
    TextConsole console{device};
    ProgramState state;
    const CommandLine line = ReadCommandLine(c.words);
    ASSERT_EQ(line.refusal, "");
    RunWhirligo(line.options, state, console);
    EXPECT_EQ(device.ReadKeyCalls(), c.reads);
    EXPECT_EQ(console.ScreenLines(), 25);
    EXPECT_EQ(RowText(console, 1), "Whirligo by Kalva Dornwick");
    EXPECT_EQ(RowText(console, 2), "Version: 1.00a");
    EXPECT_EQ(RowText(console, 3), "Last Updated:02-Sep-92");
    EXPECT_EQ(RowText(console, 4), "");
  }
}

// Every way out that writes the exit lines writes none with --quiet-exit:
// Esc, the screensaver's key and the timed exit leave a clean screen with
// the cursor at its top left, the help screen stands alone, and the
// version lines, asked for themselves, are written still.
TEST(StartUpRunTest, AQuietExitWritesNoExitLines) {
  const struct {
    std::vector<std::string_view> words;
    std::vector<std::string> keys;
    std::vector<std::string> rows;  // from row 1; the rest blank
  } cases[] = {
      {{"--quiet-exit"}, {"", "\x1b"}, {}},
      {{"--screensaver", "--quiet-exit", "50"}, {"", "x"}, {}},
      {{"--exit-after=0.5", "--quiet-exit"}, {}, {}},
      {{"--quiet-exit", "?"}, {}, expected::HelpLines()},
      {{"--quiet-exit", "--version"}, {}, expected::kExitLines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.front());
    ScriptedDevice device;
    device.AdvanceUptimeEachRead(0.125);
    device.QueueKeys(c.keys);
    TextConsole console{device};
    ProgramState state;
    const CommandLine line = ReadCommandLine(c.words);
    ASSERT_EQ(line.refusal, "");
    RunWhirligo(line.options, state, console);
    for (int row = 1; row <= console.ScreenLines(); ++row) {
      const std::size_t at = static_cast<std::size_t>(row - 1);
      EXPECT_EQ(RowText(console, row), at < c.rows.size() ? c.rows[at] : "") << row;
    }
    EXPECT_EQ(console.CursorRow(), static_cast<int>(c.rows.size()) + 1);
    EXPECT_EQ(console.CursorColumn(), 1);
  }
}

// The running display takes the device's size for the mode; the help
// screen stays the mode's own 80 columns by its rows, whatever the device
// says.
TEST_F(StartUpTest, TheDisplayTakesTheDevicesSizeAndTheHelpScreenTheModes) {
  device.SetScreenSize({132, 43});
  Run("50 ?");
  EXPECT_EQ(console.Size(), (ScreenSize{80, 50}));
  EXPECT_EQ(RowText(console, 1), kHelpAndExitLines[0]);

  ProgramState running;
  TextConsole display(device);
  StartUp(ParseCommandTail("50"), running, display);
  EXPECT_EQ(running.modeLines, 50);
  EXPECT_EQ(running.screenColumns, 132);
  EXPECT_EQ(running.screenLines, 43);
  EXPECT_EQ(display.Size(), (ScreenSize{132, 43}));
  EXPECT_EQ(display.CharAt(1, 1), 'P');  // "Please wait, initializing..."
}

// On the narrowest screen the first line stands whole on row 1.
TEST_F(StartUpTest, TheNarrowestDisplayShowsTheFirstLineWhole) {
  device.SetScreenSize({40, 10});
  ProgramState running;
  TextConsole display(device);
  StartUp(ParseCommandTail(""), running, display);
  EXPECT_EQ(display.Size(), (ScreenSize{40, 10}));
  std::string first;
  for (int column = 1; column <= 40; ++column) first += static_cast<char>(display.CharAt(1, column));
  EXPECT_EQ(first, "Please wait, initializing..." + std::string(12, ' '));
  EXPECT_EQ(display.CursorRow(), 2);
  EXPECT_EQ(display.CursorColumn(), 1);
}

}  // namespace
}  // namespace whirligo
