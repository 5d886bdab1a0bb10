// The Windows edition as a user meets it: build/windows/whirligo.exe under
// Wine in a tmux pane, Wine's console on the pane's terminal. The Wine
// server of the tests' prefix is kept running by a fixture of its own, so
// each test pays for the program's start alone.
//
// Where Wine or the .exe is missing the tests say so and are skipped; in CI
// (CI=true) that is a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "../e2e/tmux_harness.h"
#include "../support/expected_text.h"
#include "skip_without.h"

namespace whirligo::e2e {
namespace {

// Wine starts slowly, on a loaded machine more so.
constexpr auto kStart = 60s;

bool Exists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0;
}

// Why the tests cannot run here, or "".
std::string Missing() {
  std::string output;
  if (RunShell("command -v wine >/dev/null", &output) != 0) return "wine not found (Debian packages wine, wine64)";
  if (!Exists(WHIRLIGO_WINDOWS_EXE)) return std::string(WHIRLIGO_WINDOWS_EXE) + " not built (make windows)";
  return "";
}

#define SKIP_WITHOUT_WINE() WHIRLIGO_SKIP_WITHOUT(Missing())

TmuxOptions WineOptions(int columns = 80, int rows = 25, std::vector<std::string> more = {}) {
  TmuxOptions options;
  options.columns = columns;
  options.rows = rows;
  options.environment = {"WINEPREFIX=" WHIRLIGO_WINE_PREFIX, "WINEDEBUG=-all"};
  options.environment.insert(options.environment.end(), more.begin(), more.end());
  return options;
}

std::vector<std::string> Wine(std::vector<std::string> arguments) {
  std::vector<std::string> argv = {"wine", WHIRLIGO_WINDOWS_EXE};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

// The double frame whole on a screen of columns x rows at (top, left),
// 1-based, with the clock in its top row.
bool WholeFrame(TmuxSession& session, int top, int left, int columns, int rows) {
  const std::string first = Slice(session.Row(top), left, columns);
  const std::string last = Slice(session.Row(top + rows - 1), left, columns);
  static const std::regex clock("[0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}");
  if (Slice(first, 1, 1) != "╔" || Slice(first, columns, 1) != "╗" || !std::regex_search(first, clock)) return false;
  if (Slice(last, 1, 1) != "╚" || Slice(last, columns, 1) != "╝") return false;
  for (int row = top + 1; row < top + rows - 1; ++row) {
    const std::string line = Slice(session.Row(row), left, columns);
    const std::string edge = Slice(line, 1, 1);
    if ((edge != "║" && edge != "╟") || (Slice(line, columns, 1) != "║" && Slice(line, columns, 1) != "╢")) {
      return false;
    }
  }
  return true;
}

// Waits until the clock line has moved on twice: a whole second of the
// display's running at least.
bool ASecondOn(TmuxSession& session) {
  for (int tick = 0; tick < 2; ++tick) {
    const std::string clock = Slice(session.Row(1), 30, 19);
    if (!session.WaitFor([&] { return Slice(session.Row(1), 30, 19) != clock; }, 10s)) return false;
  }
  return true;
}

bool EndsWithExitLines(TmuxSession& session, int firstRow) {
  return session.Row(firstRow).starts_with("Whirligo by Kalva Dornwick") &&
         session.Row(firstRow + 1).starts_with("Version: 1.00a") &&
         session.Row(firstRow + 2).starts_with("Last Updated:02-Sep-92");
}

// The direct colours (foreground and background) of a capture with
// escapes, as "r;g;b".
std::set<std::string> DirectColours(const std::string& screen) {
  std::set<std::string> colours;
  static const std::regex colour("\x1b\\[(?:[0-9;]*;)?[34]8;2;([0-9]+;[0-9]+;[0-9]+)");
  for (auto it = std::sregex_iterator(screen.begin(), screen.end(), colour); it != std::sregex_iterator(); ++it) {
    colours.insert((*it)[1]);
  }
  return colours;
}

TEST(Windows, AWholeFrameIn80x25InThePcsOwnColours) {
  SKIP_WITHOUT_WINE();
  TmuxSession session(Wine({}), WineOptions());
  // The frame with the background, the frame's white and a panel's colour
  // at least.
  std::string screen;
  ASSERT_TRUE(session.WaitFor(
      [&] {
    screen = session.Capture(true);
    return WholeFrame(session, 1, 1, 80, 25) && DirectColours(screen).size() >= 3;
      },
      kStart))
      << screen;
  // Every colour in the pane is one of the PC's sixteen, exactly, sent as a
  // direct colour; none is one of the terminal's own palette.
  const std::set<std::string> pc = {"0;0;0",     "0;0;170",     "0;170;0",    "0;170;170",  "170;0;0",   "170;0;170",
                                    "170;85;0",  "170;170;170", "85;85;85",   "85;85;255",  "85;255;85", "85;255;255",
                                    "255;85;85", "255;85;255",  "255;255;85", "255;255;255"};
  for (const std::string& rgb : DirectColours(screen)) EXPECT_TRUE(pc.contains(rgb)) << rgb;
  EXPECT_FALSE(std::regex_search(screen, std::regex("\x1b\\[(?:[0-9;]*;)?(3|4|9|10)[0-7]m")))
      << "colours of the terminal's own palette";
  EXPECT_TRUE(session.AlternateOn());
  EXPECT_FALSE(session.CursorVisible());
}

TEST(Windows, KeysAVEnterSpaceAndEsc) {
  SKIP_WITHOUT_WINE();
  TmuxSession session(Wine({}), WineOptions());
  ASSERT_TRUE(session.WaitFor([&] { return WholeFrame(session, 1, 1, 80, 25); }, kStart)) << session.Capture();
  const std::string version = "Whirligo by Kalva Dornwick. Vers:1.00a Last Updated:02-Sep-92";
  // A first: AutoChange off, so that no random layout takes the version
  // line away. Enter refills a panel and lays nothing out: the version line
  // stays while the clock moves on; Space lays the screen out anew.
  session.SendKeys({"a", "v"});
  ASSERT_TRUE(session.WaitFor([&] { return Slice(session.Row(25), 5, 61) == version; })) << session.Row(25);
  session.SendKeys({"Enter"});
  const std::string clock = Slice(session.Row(1), 30, 19);
  ASSERT_TRUE(session.WaitFor([&] { return Slice(session.Row(1), 30, 19) != clock; }, 10s));
  EXPECT_EQ(Slice(session.Row(25), 5, 61), version);
  EXPECT_FALSE(session.Dead());
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitFor([&] {
    return Slice(session.Row(25), 5, 61) != version && WholeFrame(session, 1, 1, 80, 25);
  })) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit(20s)) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_TRUE(EndsWithExitLines(session, 1)) << session.Capture();
  EXPECT_FALSE(session.AlternateOn());
  EXPECT_TRUE(session.CursorVisible());
}

TEST(Windows, FitFillsA120x40Pane) {
  SKIP_WITHOUT_WINE();
  TmuxSession session(Wine({"--fit"}), WineOptions(120, 40));
  ASSERT_TRUE(session.WaitFor([&] { return WholeFrame(session, 1, 1, 120, 40); }, kStart)) << session.Capture();
}

TEST(Windows, WithoutFitThe80x25ScreenStandsCentredIn120x40) {
  SKIP_WITHOUT_WINE();
  TmuxSession session(Wine({}), WineOptions(120, 40));
  ASSERT_TRUE(session.WaitFor([&] { return WholeFrame(session, 8, 21, 80, 25); }, kStart)) << session.Capture();
}

TEST(Windows, SlashQuestionMarkShowsTheHelpAndTheExitLines) {
  SKIP_WITHOUT_WINE();
  TmuxSession session(Wine({"/?"}), WineOptions());
  ASSERT_TRUE(session.WaitForExit(kStart)) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.Row(1).substr(0, 30), "Whirligo command line options:");
  EXPECT_TRUE(session.Row(2).starts_with("   WHIRLIGO [43|50] [?]"));
  EXPECT_TRUE(session.Row(14).starts_with("for crying out loud!"));
  EXPECT_TRUE(EndsWithExitLines(session, 16)) << session.Capture();
}

// --help lists the option words the Windows console takes, as a terminal's
// help does, and none it refuses.
TEST(Windows, HelpListsTheOptionWordsTheConsoleTakes) {
  SKIP_WITHOUT_WINE();
  TmuxSession session(Wine({"--help"}), WineOptions(80, 50));
  ASSERT_TRUE(session.WaitForExit(kStart)) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  const std::vector<std::string> expected = expected::OptionHelpAndExitLines();
  for (std::size_t row = 0; row < expected.size(); ++row) {
    std::string shown = session.Row(static_cast<int>(row) + 1);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, expected[row]) << "row " << row + 1 << "\n" << session.Capture();
  }
}

TEST(Windows, TheScreensaverStartedWithEnterRunsUntilTheNextKey) {
  SKIP_WITHOUT_WINE();
  // Started as from a prompt: the Enter that ends the command line starts
  // the program.
  std::vector<std::string> argv = {"sh", "-c", "read line && exec \"$@\"", "sh"};
  for (std::string& word : Wine({"--screensaver"})) argv.push_back(std::move(word));
  TmuxSession session(argv, WineOptions());
  session.SendKeys({"Enter"});
  ASSERT_TRUE(session.WaitFor([&] { return WholeFrame(session, 1, 1, 80, 25); }, kStart)) << session.Capture();
  // Still running a second on (past the first moments, whose keys are
  // taken for typing ahead).
  ASSERT_TRUE(ASecondOn(session)) << session.Capture();
  EXPECT_FALSE(session.Dead());
  session.SendKeys({"x"});
  ASSERT_TRUE(session.WaitForExit(20s)) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  // Below the line that the Enter ended.
  EXPECT_TRUE(EndsWithExitLines(session, 2)) << session.Capture();
}

TEST(Windows, KeysTypedBeforeTheScreensaverStartedLeaveItRunning) {
  SKIP_WITHOUT_WINE();
  TmuxSession session(Wine({"--screensaver"}), WineOptions());
  // Typed while Wine starts, before the display's screen opens.
  session.SendKeys({"x", "y", "Space"});
  ASSERT_TRUE(session.WaitFor([&] { return WholeFrame(session, 1, 1, 80, 25); }, kStart)) << session.Capture();
  ASSERT_TRUE(ASecondOn(session)) << session.Capture();
  EXPECT_FALSE(session.Dead());
  // A key typed now ends it.
  session.SendKeys({"z"});
  ASSERT_TRUE(session.WaitForExit(20s)) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
}

TEST(Windows, CtrlCEndsWithTheInterruptStatusAndGivesTheScreenBack) {
  SKIP_WITHOUT_WINE();
  TmuxSession session(Wine({}), WineOptions());
  ASSERT_TRUE(session.WaitFor([&] { return WholeFrame(session, 1, 1, 80, 25); }, kStart)) << session.Capture();
  session.SendKeys({"C-c"});
  ASSERT_TRUE(session.WaitForExit(20s)) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 130);
  EXPECT_FALSE(session.AlternateOn());
  EXPECT_TRUE(session.CursorVisible());
}

// Wine's console on a terminal takes the terminal's size at its start and
// hears of no change after; the smallest sizes, with and without
// WHIRLIGO_CONSOLE=cells (in so few columns the escape sequences' pieces
// would not fit the console's rows: the cells either way), with the
// screen and the cursor given back.
TEST(Windows, TheFrameIsWholeInTheSmallestPanesOnBothPaths) {
  SKIP_WITHOUT_WINE();
  for (const bool cells : {false, true}) {
    for (const auto& size : {std::pair{40, 10}, std::pair{40, 12}}) {
      const int columns = size.first;
      const int rows = size.second;
      const std::string what = std::to_string(columns) + "x" + std::to_string(rows) + (cells ? " cells" : "");
      std::vector<std::string> argv = {"sh", "-c", "echo before && exec \"$@\"", "sh"};
      for (std::string& word : Wine({"--fit"})) argv.push_back(std::move(word));
      TmuxSession session(argv, WineOptions(columns, rows, {cells ? "WHIRLIGO_CONSOLE=cells" : "WHIRLIGO_CONSOLE="}));
      ASSERT_TRUE(session.WaitFor([&] { return WholeFrame(session, 1, 1, columns, rows); }, kStart))
          << what << "\n"
          << session.Capture();
      session.SendKeys({"Escape"});
      ASSERT_TRUE(session.WaitForExit(20s)) << what << "\n" << session.Capture();
      EXPECT_EQ(session.ExitStatus(), 0) << what;
      EXPECT_TRUE(session.CursorVisible()) << what;
      EXPECT_FALSE(session.AlternateOn()) << what;
      // The user's screen back, the exit lines below it, and no cell of
      // the frame left.
      EXPECT_TRUE(session.Row(1).starts_with("before ")) << what << "\n" << session.Capture();
      EXPECT_TRUE(EndsWithExitLines(session, 2)) << what << "\n" << session.Capture();
      for (const char* frame : {"║", "═", "╔", "╝"}) {
        EXPECT_EQ(session.Capture().find(frame), std::string::npos) << what << "\n" << session.Capture();
      }
    }
  }
}

// Closing the console window, as Windows tells the program of it: the close
// event on a thread of the program's own at the system's control routine
// (Wine's console ends its programs at once, with no event, when its
// window closes). The display gives the console back and ends with status
// 130, five times of five, on both ways of drawing. The program runs as a
// copy of a name of its own, so that the event reaches no other test's.
TEST(Windows, TheCloseEventEndsWithTheInterruptStatusAndGivesTheScreenBack) {
  SKIP_WITHOUT_WINE();
  ASSERT_TRUE(Exists(WHIRLIGO_SEND_CONTROL_EVENT_EXE))
      << WHIRLIGO_SEND_CONTROL_EVENT_EXE << " not built (make windows)";
  const std::string name = "whirligo-close-" + std::to_string(getpid()) + ".exe";
  const std::string copy = std::string(WHIRLIGO_WINE_PREFIX) + "/../" + name;
  std::string output;
  ASSERT_EQ(RunShell("cp '" WHIRLIGO_WINDOWS_EXE "' '" + copy + "'", &output), 0) << output;
  for (int run = 1; run <= 5; ++run) {
    const bool cells = run % 2 == 0;
    TmuxSession session({"wine", copy}, WineOptions(80, 25, {cells ? "WHIRLIGO_CONSOLE=cells" : "WHIRLIGO_CONSOLE="}));
    ASSERT_TRUE(session.WaitFor([&] { return WholeFrame(session, 1, 1, 80, 25); }, kStart)) << session.Capture();
    EXPECT_EQ(
        RunShell("WINEPREFIX='" WHIRLIGO_WINE_PREFIX "' WINEDEBUG=-all wine '" WHIRLIGO_SEND_CONTROL_EVENT_EXE "' " +
                     name + " 2",
                 &output),
        0)
        << output;
    ASSERT_TRUE(session.WaitForExit(20s)) << "run " << run << "\n" << session.Capture();
    EXPECT_EQ(session.ExitStatus(), 130) << "run " << run;
    EXPECT_FALSE(session.AlternateOn()) << "run " << run;
    EXPECT_TRUE(session.CursorVisible()) << "run " << run;
    EXPECT_EQ(session.Capture().find("║"), std::string::npos) << "run " << run << "\n" << session.Capture();
  }
  RunShell("rm -f '" + copy + "'", &output);
}

TEST(Windows, ABadOptionIsRefusedWithStatus2) {
  SKIP_WITHOUT_WINE();
  TmuxSession session(Wine({"--bogus"}), WineOptions());
  ASSERT_TRUE(session.WaitForExit(kStart)) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 2);
  EXPECT_EQ(session.Row(1).substr(0, 60), "whirligo: unknown option word '--bogus'; see whirligo --help");
  EXPECT_EQ(session.Capture().find("╔"), std::string::npos);
}

TEST(Windows, TheClassicConsolesCellsOnAScreenBufferOfTheirOwn) {
  SKIP_WITHOUT_WINE();
  // WHIRLIGO_CONSOLE=cells: as in a console without escape sequences (Wine
  // shows the cells in the terminal's own 16 colours).
  TmuxSession session(Wine({}), WineOptions(80, 25, {"WHIRLIGO_CONSOLE=cells"}));
  ASSERT_TRUE(session.WaitFor([&] { return WholeFrame(session, 1, 1, 80, 25); }, kStart)) << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit(20s)) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_TRUE(EndsWithExitLines(session, 1)) << session.Capture();
}

// What the screen says, chosen by its user, in the Windows console: a
// title, a set clock, a phosphor, some kinds, words of a file of its own,
// and a quiet exit.
TEST(Windows, TheTitleClockPhosphorKindsWordsAndAQuietExit) {
  SKIP_WITHOUT_WINE();
  const std::string words = ::testing::TempDir() + "wine_words.txt";
  std::ofstream(words, std::ios::binary)
      << "REACTOR, CORE, Coolant, ***\nForward, Thermal, ***\nVenting, Cooling, ***\n";
  TmuxSession session(Wine({"--title=NORAD", "--clock=23:59:58", "--date=12-31-1999", "--palette=green",
                            "--kinds=bars,percent", "--words=Z:" + words, "--quiet-exit"}),
                      WineOptions());
  std::string screen;
  ASSERT_TRUE(session.WaitFor(
      [&] {
    screen = session.Capture(true);
    return WholeFrame(session, 1, 1, 80, 25) && session.Capture().find("REACTOR") != std::string::npos;
      },
      kStart))
      << session.Capture();
  EXPECT_EQ(Slice(session.Row(1), 1, 9), "╔═NORAD══");
  EXPECT_TRUE(Slice(session.Row(1), 30, 19).starts_with("12-31-1999 23:59:5") ||
              Slice(session.Row(1), 30, 19).starts_with("01-01-2000 00:00:0"))
      << session.Row(1);
  for (const std::string& rgb : DirectColours(screen)) {
    EXPECT_TRUE(rgb == "51;255;51" || rgb == "31;153;31" || rgb == "0;0;0") << rgb;
  }
  EXPECT_EQ(session.Capture().find("Stack"), std::string::npos);
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit(20s)) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(session.Row(row).find_first_not_of(' '), std::string::npos) << row;
}

}  // namespace
}  // namespace whirligo::e2e
