#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "../support/screen_size_print.h"
#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/resize_settling.h"
#include "app/tick_steps.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "panels/word_lists.h"
#include "tests/support/panel_kind_print.h"
#include "tests/support/scripted_device.h"
#include "tests/support/scripted_draw.h"

namespace whirligo {
namespace {

std::string Text(const TextConsole& console, int row, int from, int to) {
  std::string text;
  for (int column = from; column <= to; ++column) text += static_cast<char>(console.CharAt(row, column));
  return text;
}

// A running program whose screen is already laid out: no layout is due and
// no panel waits for its fill.
class MainLoopTest : public ::testing::Test {
 protected:
  MainLoopTest() {
    LoadWordLists(state.words);
    state.running = true;
    state.needLayout = false;
    state.backColour = 5;
    state.backColours = "1357";
    state.foreColours = "0ABCEF";
    state.panels.panelCount = 4;
    device.SetClock({2026, 7, 4, 23, 59, 58, 0});
  }

  ScriptedDevice device;
  TextConsole console{device};
  ProgramState state;
};

TEST_F(MainLoopTest, APassWithAKeyMakesNoTick) {
  for (const char* key : {" ", "a", "V", "x", "\x1b"}) {
    SCOPED_TRACE(key);
    console.ClearScreen();
    const auto draws = device.RandomCalls();
    device.QueueKey(key);
    RunPass(state, console);
    EXPECT_EQ(device.RandomCalls(), draws);
    EXPECT_EQ(Text(console, 1, 30, 48), std::string(19, ' '));
    state.running = true;
    state.needLayout = false;
  }
}

TEST_F(MainLoopTest, TickWritesTheClockLineInWhiteOnTheBackground) {
  console.SetColour(3, 0);
  RunPass(state, console);
  EXPECT_EQ(Text(console, 1, 30, 48), "07-04-2026 23:59:58");
  EXPECT_EQ(console.CharAt(1, 29), ' ');
  EXPECT_EQ(console.CharAt(1, 49), ' ');
  EXPECT_EQ(console.Grid().at(1, 30).foreground, 15);
  EXPECT_EQ(console.Grid().at(1, 48).background, 5);
  // The next pass reads the clock afresh.
  device.SetClock({2026, 7, 5, 0, 0, 0, 0});
  RunPass(state, console);
  EXPECT_EQ(Text(console, 1, 30, 48), "07-05-2026 00:00:00");
}

// A tick draws the panel p, then p's step draws (a Percent step: its row,
// then its value), then a, then q only when the panel event fires, then b.
class TickDrawTest : public MainLoopTest {
 protected:
  TickDrawTest() {
    for (int i = 1; i <= 4; ++i) {
      Panel& p = state.panels.panel(i);
      p.left = 2;
      p.right = 79;
      p.top = static_cast<std::int16_t>(2 + 6 * (i - 1));
      p.bottom = static_cast<std::int16_t>(p.top + 5);
      p.colour = 10;
      p.kind = PanelKind::Percent;
      p.labelWidth = 10;
    }
  }

  int ShownValue(int row) {
    std::string digits;
    for (int column = 14; column <= 16; ++column) {
      if (console.CharAt(row, column) != ' ') digits += static_cast<char>(console.CharAt(row, column));
    }
    return digits.empty() ? 0 : std::stoi(digits);
  }
};

TEST_F(TickDrawTest, DrawsComeInTheirOrder) {
  // p = 2, row 3 of panel 2 (screen row 10), value 42, a = 1, q = 4, b = 1.
  device.QueueDraws(
      {DrawFor(4, 2), DrawFor(6, 3), DrawFor(100, 42), DrawFor(5000, 1), DrawFor(4, 4), DrawFor(10000, 1)});
  Tick(state, console);
  EXPECT_EQ(ShownValue(10), 42);
  EXPECT_EQ(console.CharAt(10, 17), '%');
  EXPECT_TRUE(state.panels.panel(4).needsFill);
  EXPECT_FALSE(state.panels.panel(1).needsFill);
  EXPECT_TRUE(state.needLayout);
  EXPECT_EQ(device.PendingDraws(), 0u);
}

TEST_F(TickDrawTest, NoPanelDrawWithoutThePanelEvent) {
  // a = 2: no q; the next draw is b.
  device.QueueDraws({DrawFor(4, 1), DrawFor(6, 1), DrawFor(100, 7), DrawFor(5000, 2), DrawFor(10000, 1), 0.99f});
  Tick(state, console);
  EXPECT_EQ(ShownValue(2), 7);
  EXPECT_TRUE(state.needLayout);
  for (int p = 1; p <= 4; ++p) EXPECT_FALSE(state.panels.panel(p).needsFill);
  EXPECT_EQ(device.PendingDraws(), 1u);
}

TEST_F(TickDrawTest, AutoChangeOffStillDrawsAAndBButNeverQ) {
  state.autoChange = false;
  device.QueueDraws({DrawFor(4, 1), DrawFor(6, 1), DrawFor(100, 7), DrawFor(5000, 1), DrawFor(10000, 1), 0.99f});
  Tick(state, console);
  EXPECT_FALSE(state.needLayout);
  for (int p = 1; p <= 4; ++p) EXPECT_FALSE(state.panels.panel(p).needsFill);
  EXPECT_EQ(device.PendingDraws(), 1u);
}

// A screen of twice 80 x 25's framed cells makes two steps a tick, each with
// its draw a; then b once. A panel that the first a marked still shows its
// kind until the next pass refills it, and a later step may move it.
TEST_F(TickDrawTest, ALargerScreenStepsAsManyPanelsAsItHoldsEightyByTwentyFives) {
  console.SetScreenSize(158, 25);  // 156 x 23 framed cells
  state.screenColumns = 158;
  state.screenLines = 25;
  device.QueueDraws({DrawFor(4, 2), DrawFor(6, 3), DrawFor(100, 42), DrawFor(5000, 1), DrawFor(4, 1),  // step 1
                     DrawFor(4, 1), DrawFor(6, 1), DrawFor(100, 7), DrawFor(5000, 2),                  // step 2
                     DrawFor(10000, 2), 0.99f});
  Tick(state, console);
  EXPECT_EQ(ShownValue(10), 42);
  EXPECT_TRUE(state.panels.panel(1).needsFill);
  EXPECT_EQ(ShownValue(2), 7);
  EXPECT_FALSE(state.needLayout);
  EXPECT_EQ(device.PendingDraws(), 1u);
}

TEST(TickStepsTest, StepsATickFollowTheFramedCellsBeyondEightyColumns) {
  struct Case {
    ScreenSize size;
    std::vector<int> steps;  // of the first ticks
  };
  const Case cases[] = {
      {{80, 25}, {1, 1, 1}},  // 80 columns: one
      {{80, 50}, {1, 1}},
      {{80, 255}, {1, 1}},
      {{120, 12}, {1, 1, 1}},     // fewer cells than 80 x 25's: one
      {{81, 25}, {1, 1}},         // a few more: one, now and then two
      {{158, 25}, {2, 2, 2}},     // twice
      {{119, 25}, {1, 2, 1, 2}},  // one and a half
      {{255, 80}, {11, 11, 11}},  // 253 x 78: 11 times
      {{40, 100}, {2, 2, 2}},     // narrow and high
      {{1000, 400}, {221, 221, 222}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.size));
    long credit = 0;
    for (int want : c.steps) EXPECT_EQ(TickSteps(c.size, credit), want);
  }
}

TEST_F(MainLoopTest, IgnoredKeysChangeNothing) {
  const std::vector<std::string> keys = {
      std::string("\0H", 2), std::string("\0;", 2), "x", "Q", "\t", "\xc3\xa9", "1", "\n"};
  for (const std::string& key : keys) {
    device.QueueKey(key);
    RunPass(state, console);
  }
  EXPECT_TRUE(state.running);
  EXPECT_TRUE(state.autoChange);
  EXPECT_FALSE(state.needLayout);
  for (int p = 1; p <= kMaxPanels; ++p) EXPECT_FALSE(state.panels.panel(p).needsFill);
  EXPECT_EQ(device.RandomCalls(), 0u);
}

TEST_F(MainLoopTest, SpaceAsksForALayoutAndEnterMarksADrawnPanel) {
  device.QueueKey(" ");
  RunPass(state, console);
  EXPECT_TRUE(state.needLayout);
  state.needLayout = false;
  device.QueueKey("\r");
  device.QueueDraws({DrawFor(4, 3)});
  RunPass(state, console);
  EXPECT_TRUE(state.panels.panel(3).needsFill);
  EXPECT_EQ(device.PendingDraws(), 0u);
}

TEST_F(MainLoopTest, ATwiceRestoresAutoChange) {
  device.QueueKeys({"A", "a"});
  RunPass(state, console);
  EXPECT_FALSE(state.autoChange);
  RunPass(state, console);
  EXPECT_TRUE(state.autoChange);
}

TEST_F(MainLoopTest, VersionLineOnTheBottomRowInTheCurrentColours) {
  for (int lines : {25, 50}) {
    SCOPED_TRACE(lines);
    state.screenLines = lines;
    console.SetScreenLines(lines);
    console.SetColour(12, 3);
    device.QueueKey("v");
    RunPass(state, console);
    EXPECT_EQ(Text(console, lines, 5, 65), expected::kVersionLine);
    EXPECT_EQ(console.CharAt(lines, 4), ' ');
    EXPECT_EQ(console.CharAt(lines, 66), ' ');
    EXPECT_EQ(console.Grid().at(lines, 5).foreground, 12);
    EXPECT_EQ(console.Grid().at(lines, 65).background, 3);
  }
}

TEST_F(MainLoopTest, EscRestoresTwentyFiveRowsInGreyOnBlackAndEndsTheLoop) {
  state.screenLines = 43;
  console.SetScreenLines(43);
  console.SetColour(14, 1);
  console.MoveTo(30, 30);
  console.Write("stale");
  device.QueueKeys({"\x1b", " "});
  RunMainLoop(state, console);
  EXPECT_FALSE(state.running);
  EXPECT_EQ(device.ReadKeyCalls(), 1u);  // no pass after Esc
  EXPECT_EQ(console.ScreenLines(), 25);
  EXPECT_EQ(state.screenLines, 43);
  EXPECT_EQ(console.Foreground(), 7);
  EXPECT_EQ(console.Background(), 0);
  EXPECT_EQ(console.CursorRow(), 1);
  EXPECT_EQ(console.CursorColumn(), 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Text(console, row, 1, 80), std::string(80, ' '));
}

// The key a pass acts on: Esc once the time to end has come (whatever was
// read), and for any key in screensaver mode.
TEST(PassKeyTest, TimeToEndAndScreensaverTurnIntoEsc) {
  const struct {
    bool screensaver;
    double exitAfter;
    double uptime;
    std::string read;
    std::string key;
  } cases[] = {
      {false, 0.0, 1e9, "", ""},  // no time to end: the uptime counts for nothing
      {false, 0.0, 1e9, "x", "x"},
      {false, 2.5, 2.4999, "", ""},
      {false, 2.5, 2.4999, " ", " "},
      {false, 2.5, 2.5, "", "\x1b"},
      {false, 2.5, 7.0, "", "\x1b"},
      {false, 2.5, 2.5, " ", "\x1b"},
      {true, 0.0, 0.0, "", ""},
      {true, 0.0, 0.0, "x", "\x1b"},
      {true, 0.0, 0.0, "V", "\x1b"},
      {true, 0.0, 0.0, std::string("\0H", 2), "\x1b"},  // a cursor key
      {true, 0.0, 0.0, "\x1b[1;5A", "\x1b"},            // an unknown sequence
      {true, 0.0, 0.0, "\x1b", "\x1b"},
      {true, 3.0, 1.0, "", ""},
      {true, 3.0, 3.0, "", "\x1b"},
  };
  for (const auto& c : cases) {
    ProgramState state;
    state.screensaver = c.screensaver;
    state.exitAfter = c.exitAfter;
    EXPECT_EQ(PassKey(c.read, state, c.uptime), c.key)
        << c.screensaver << ' ' << c.exitAfter << ' ' << c.uptime << " \"" << c.read << '"';
  }
}

TEST_F(MainLoopTest, ThePassOnTimeEndsTheProgramAsEscDoes) {
  state.exitAfter = 1.0;
  device.SetUptime(0.25);
  device.AdvanceUptimeEachRead(0.25);
  console.SetScreenLines(43);
  device.QueueKeys({"", "", "V"});
  RunMainLoop(state, console);
  EXPECT_FALSE(state.running);
  EXPECT_EQ(device.ReadKeyCalls(), 3u);  // uptimes 0.5 and 0.75 tick; at 1.0 the V is not run
  EXPECT_EQ(console.ScreenLines(), 25);
  EXPECT_EQ(console.Foreground(), 7);
  EXPECT_EQ(console.Background(), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Text(console, row, 1, 80), std::string(80, ' ')) << row;
}

TEST_F(MainLoopTest, InScreensaverModeAnyKeyEndsTheProgram) {
  state.screensaver = true;
  device.QueueKeys({"", "", "q", " "});
  RunMainLoop(state, console);
  EXPECT_FALSE(state.running);
  EXPECT_EQ(device.ReadKeyCalls(), 3u);
  EXPECT_EQ(console.ScreenLines(), 25);
  EXPECT_EQ(Text(console, 1, 30, 48), std::string(19, ' '));  // cleared by Esc
}

// With one panel, every draw over the panel count gives panel 1: the
// panel stepped, the one Enter marks and the one the AutoChange panel event
// marks, even for the highest draw.
TEST_F(TickDrawTest, ASinglePanelTakesEveryDrawOverThePanelCount) {
  state.panels.panelCount = 1;
  device.QueueDraws({0.99999f, DrawFor(6, 6), DrawFor(100, 42), DrawFor(5000, 1), 0.99999f, DrawFor(10000, 2)});
  Tick(state, console);
  EXPECT_EQ(ShownValue(7), 42);
  EXPECT_TRUE(state.panels.panel(1).needsFill);
  EXPECT_EQ(device.PendingDraws(), 0u);
  state.panels.panel(1).needsFill = false;
  device.QueueKey("\r");
  device.QueueDraws({0.99999f});
  RunPass(state, console);
  EXPECT_TRUE(state.panels.panel(1).needsFill);
  for (int p = 2; p <= kMaxPanels; ++p) EXPECT_FALSE(state.panels.panel(p).needsFill) << p;
  EXPECT_EQ(device.PendingDraws(), 0u);
}

TEST_F(MainLoopTest, ClockAndVersionLinesFollowTheScreensWidth) {
  struct Case {
    int columns, rows, clockColumn;
  };
  for (const Case& c : {Case{81, 25, 30}, Case{82, 30, 31}, Case{132, 43, 56}, Case{255, 255, 117}}) {
    SCOPED_TRACE(c.columns);
    state.screenColumns = c.columns;
    state.screenLines = c.rows;
    console.SetScreenSize(c.columns, c.rows);
    RunPass(state, console);
    EXPECT_EQ(Text(console, 1, c.clockColumn, c.clockColumn + 18), "07-04-2026 23:59:58");
    EXPECT_EQ(console.CharAt(1, c.clockColumn - 1), ' ');
    EXPECT_EQ(console.CharAt(1, c.clockColumn + 19), ' ');
    device.QueueKey("v");
    RunPass(state, console);
    EXPECT_EQ(Text(console, c.rows, 5, 65), expected::kVersionLine);
  }
}

// Below 80 columns the clock moves left one column every second column, as
// it moves right above 80; the version line moves left from column 5 once
// it would reach the frame's right side (under 66 columns), to column 2 at
// the most, and is cut at the frame's inner edge.
TEST_F(MainLoopTest, OnNarrowScreensTheClockAndVersionLinesStayInsideTheFrame) {
  struct Case {
    int columns, rows, clockColumn, versionColumn;
    std::size_t versionLength;
  };
  const std::string& line = expected::kVersionLine;
  ASSERT_EQ(line.size(), 61u);
  for (const Case& c :
       {Case{40, 12, 10, 2, 38}, Case{41, 10, 10, 2, 39}, Case{60, 20, 20, 2, 58}, Case{63, 25, 21, 2, 61},
        Case{64, 25, 22, 3, 61}, Case{66, 25, 23, 5, 61}, Case{79, 25, 29, 5, 61}}) {
    SCOPED_TRACE(c.columns);
    state.screenColumns = c.columns;
    state.screenLines = c.rows;
    console.SetScreenSize(c.columns, c.rows);
    for (int row : {1, c.rows}) {
      console.MoveTo(row, 1);
      console.WriteRepeated('#', c.columns);
    }
    RunPass(state, console);
    EXPECT_EQ(Text(console, 1, c.clockColumn, c.clockColumn + 18), "07-04-2026 23:59:58");
    EXPECT_EQ(console.CharAt(1, c.clockColumn - 1), '#');
    EXPECT_EQ(console.CharAt(1, c.clockColumn + 19), '#');
    device.QueueKey("v");
    RunPass(state, console);
    const int last = c.versionColumn + static_cast<int>(c.versionLength) - 1;
    EXPECT_EQ(Text(console, c.rows, c.versionColumn, last), line.substr(0, c.versionLength));
    EXPECT_EQ(Text(console, c.rows, 1, c.versionColumn - 1),
              std::string(static_cast<std::size_t>(c.versionColumn - 1), '#'));
    EXPECT_EQ(Text(console, c.rows, last + 1, c.columns), std::string(static_cast<std::size_t>(c.columns - last), '#'));
    EXPECT_EQ(Text(console, c.rows - 1, 1, c.columns), std::string(static_cast<std::size_t>(c.columns), ' '));
  }
}

// A whole run: the device's size is asked at every pass, and a size that
// differs from the grid's lays the screen out anew once it has held still
// for the quiet time. The scripted uptime moves a millisecond a pass.
class ScreenSizeTest : public ::testing::Test {
 protected:
  ScreenSizeTest() {
    device.AdvanceUptimeEachRead(0.001);
    StartUp(ParseCommandTail(""), state, console);
    RunPass(state, console);
  }

  // Passes until the uptime has moved on by `seconds`.
  void PassFor(double seconds) {
    const double until = device.Uptime() + seconds - 0.0005;
    while (device.Uptime() < until) RunPass(state, console);
  }

  // The frame's corners at the screen's, and the panels inside it.
  void ExpectLaidOutAt(ScreenSize size) {
    EXPECT_EQ(console.Size(), size);
    EXPECT_EQ(state.screenColumns, size.columns);
    EXPECT_EQ(state.screenLines, size.rows);
    EXPECT_EQ(console.CharAt(1, 1), 201);
    EXPECT_EQ(console.CharAt(1, size.columns), 187);
    EXPECT_EQ(console.CharAt(size.rows, 1), 200);
    EXPECT_EQ(console.CharAt(size.rows, size.columns), 188);
    const PanelTable& table = state.panels;
    ASSERT_GE(table.panelCount, 1);
    int rightmost = 0;
    for (int p = 1; p <= table.panelCount; ++p) {
      const Panel& panel = table.panel(p);
      EXPECT_TRUE(panel.left >= 2 && panel.right <= size.columns - 1 && panel.bottom <= size.rows - 1) << p;
      EXPECT_FALSE(panel.needsFill) << p;  // filled in the same pass
      rightmost = std::max(rightmost, static_cast<int>(panel.right));
    }
    EXPECT_EQ(rightmost, size.columns - 1);
    EXPECT_EQ(table.panel(table.panelCount).bottom, size.rows - 1);
  }

  ScriptedDevice device;
  TextConsole console{device};
  ProgramState state;
};

TEST_F(ScreenSizeTest, AChangedSizeLaysTheScreenOutAnewAndTheSameSizeOnlyRedraws) {
  ExpectLaidOutAt({80, 25});
  struct Case {
    ScreenSize reported, size;
  };
  // A size outside 40..1000 x 10..400 is taken as the nearest within.
  const Case cases[] = {{{100, 30}, {100, 30}},   {{80, 24}, {80, 24}},       {{81, 24}, {81, 24}},
                        {{255, 255}, {255, 255}}, {{80, 10}, {80, 10}},       {{132, 10}, {132, 10}},
                        {{300, 5}, {300, 10}},    {{1200, 500}, {1000, 400}}, {{80, 25}, {80, 25}}};
  for (const Case& c : cases) {
    const ScreenSize size = c.size;
    SCOPED_TRACE(testing::PrintToString(c.reported));
    const ScreenSize before = console.Size();
    device.SetScreenSize(c.reported);
    PassFor(kResizeQuietSeconds - 0.002);
    if (size != before) {
      EXPECT_EQ(console.Size(), before) << "taken before the quiet time";
    }
    PassFor(0.005);
    ExpectLaidOutAt(size);
    // The bottom frame row is touched by no tick: a mark there stays until
    // the next layout.
    console.MoveTo(size.rows, 3);
    console.Write("#");
    for (int pass = 0; pass < 20; ++pass) RunPass(state, console);
    EXPECT_EQ(console.CharAt(size.rows, 3), '#');
  }
}

TEST_F(ScreenSizeTest, EscLeavesAnySizeForEightyByTwentyFive) {
  device.SetScreenSize({255, 255});
  PassFor(kResizeQuietSeconds + 0.002);
  ExpectLaidOutAt({255, 255});
  device.QueueKey("\x1b");
  RunMainLoop(state, console);
  EXPECT_FALSE(state.running);
  EXPECT_EQ(console.Size(), (ScreenSize{80, 25}));
  EXPECT_EQ(console.CursorRow(), 1);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Text(console, row, 1, 80), std::string(80, ' '));
}

}  // namespace
}  // namespace whirligo
