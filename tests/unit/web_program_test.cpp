#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "app/command_line.h"
#include "console/screen_grid.h"
#include "console/pace.h"
#include "pixels/burn_in_orbit.h"
#include "web/page_geometry.h"
#include "web/web_program.h"

namespace whirligo {
namespace {

constexpr double kDisplayFrame = 1.0 / 60.0;

std::string RowText(const ScreenGrid& grid, int row) {
  std::string text;
  for (int column = 1; column <= grid.columns; ++column) text += static_cast<char>(grid.at(row, column).code);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool ShowsFrame(const ScreenGrid& grid) {
  return grid.at(1, 1).code == 201 && grid.at(grid.rows, grid.columns).code == 188;
}

bool ShowsExitLines(const ScreenGrid& grid) {
  if (grid.columns != kColumns || grid.rows != 25) return false;
  for (int row = 1; row <= 3; ++row) {
    if (RowText(grid, row) != expected::kExitLines[row - 1]) return false;
  }
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      if (grid.at(row, column).foreground != 7 || grid.at(row, column).background != 0) return false;
    }
  }
  return true;
}

StartOptions Seeded() {
  StartOptions options;
  options.seed = 7;
  return options;
}

// Animation frames every `step` seconds from `from` up to (not including)
// `to`; returns how many of them presented the screen.
int Frames(WebProgram& program, double from, double to, double step = kDisplayFrame) {
  int presented = 0;
  for (double now = from; now < to; now += step) presented += program.Frame(now) ? 1 : 0;
  return presented;
}

TEST(WebProgramTest, ThePaceOfTheTerminalAtTheDisplaysRate) {
  for (const double speed : {0.5, 1.0, 2.0, 10.0}) {
    StartOptions options = Seeded();
    options.speed = speed;
    WebProgram program(options);
    const int presented = Frames(program, 100.0, 110.0);
    const double passes = static_cast<double>(program.Passes()) / 10.0;
    EXPECT_NEAR(passes, kPassesPerSecond * speed, kPassesPerSecond * speed * 0.01) << "speed " << speed;
    EXPECT_LE(presented, kFramesPerSecond * 10 + 1) << "speed " << speed;
    EXPECT_GE(presented, kFramesPerSecond * 10 - 1) << "speed " << speed;
    EXPECT_EQ(program.Frames(), presented);
  }
}

// Fewer frames shown (a huge canvas): the same passes a second, and keys
// and the end of a run shown as before.
TEST(WebProgramTest, FewerFramesShownKeepThePace) {
  for (const int shown : {30, 15, 10}) {
    WebProgram program(Seeded());
    program.SetFramesShown(shown);
    const int presented = Frames(program, 100.0, 110.0);
    EXPECT_NEAR(static_cast<double>(program.Passes()) / 10.0, kPassesPerSecond, kPassesPerSecond * 0.01) << shown;
    EXPECT_NEAR(presented, shown * 10, 1) << shown;
    EXPECT_EQ(program.Frames(), presented);
    program.Key("\x1b", false);
    Frames(program, 110.0, 110.2);
    EXPECT_TRUE(program.Ended()) << shown;
    EXPECT_TRUE(ShowsExitLines(program.Grid())) << shown;
  }
}

TEST(WebProgramTest, DisplaysOfOtherRatesAndJitteredFramesKeepThePace) {
  // A display a little faster or slower than 60 frames a second gives pairs
  // of animation frames a hair shorter or longer than one of the pace's
  // frames; neither may cost the pace a frame.
  for (const double rate : {59.9, 60.1, 75.0, 144.0}) {
    WebProgram program(Seeded());
    const int presented = Frames(program, 0.0, 10.0, 1.0 / rate);
    EXPECT_NEAR(static_cast<double>(program.Passes()) / 10.0, kPassesPerSecond, kPassesPerSecond * 0.01) << rate;
    EXPECT_LE(presented, kFramesPerSecond * 10 + 1) << rate;
  }
  // Animation frames up to 3 ms early or late.
  WebProgram jittered(Seeded());
  int presented = 0;
  unsigned noise = 12345;
  for (int i = 0; i < 600; ++i) {
    noise = noise * 1103515245u + 12345u;
    const double jitter = i == 0 ? 0.0 : (static_cast<double>((noise >> 16) % 7) - 3.0) / 1000.0;
    presented += jittered.Frame(i * kDisplayFrame + jitter) ? 1 : 0;
  }
  EXPECT_NEAR(static_cast<double>(jittered.Passes()) / 10.0, kPassesPerSecond, kPassesPerSecond * 0.02);
  EXPECT_LE(presented, kFramesPerSecond * 10 + 1);
}

TEST(WebProgramTest, NoCatchUpAfterAHiddenSpell) {
  WebProgram program(Seeded());
  Frames(program, 0.0, 1.0);
  const long long before = program.Passes();
  // No animation frames for a minute, as in a hidden tab; then one.
  EXPECT_TRUE(program.Frame(61.0));
  EXPECT_LE(program.Passes() - before, kPassesPerSecond / kFramesPerSecond + 1);
  Frames(program, 61.0 + kDisplayFrame, 62.0);
  EXPECT_NEAR(static_cast<double>(program.Passes() - before), kPassesPerSecond, kPassesPerSecond * 0.05);
}

TEST(WebProgramTest, TheFirstFrameShowsTheDisplay) {
  WebProgram program(Seeded());
  EXPECT_TRUE(program.Frame(5.0));
  EXPECT_TRUE(ShowsFrame(program.Grid()));
  EXPECT_EQ(program.Grid().columns, 80);
  EXPECT_EQ(program.Grid().rows, 25);
  EXPECT_FALSE(program.Ended());
}

TEST(WebProgramTest, EscShowsTheExitLinesAndAKeyOrAClickStartsANewRun) {
  StartOptions options = Seeded();
  options.screenLines = 43;
  WebProgram program(options);
  Frames(program, 0.0, 0.5);
  ASSERT_EQ(program.Grid().rows, 43);
  program.Key("\x1b", false);
  EXPECT_TRUE(program.Frame(0.5));
  EXPECT_TRUE(program.Ended());
  EXPECT_TRUE(ShowsExitLines(program.Grid()));
  const long long passes = program.Passes();
  EXPECT_EQ(Frames(program, 0.5 + kDisplayFrame, 1.0), 0) << "the exit lines are presented once";
  EXPECT_EQ(program.Passes(), passes);

  program.Key("\x1b", true);  // Esc held down
  program.Pointer(false);     // a move
  Frames(program, 1.0, 1.1);
  EXPECT_TRUE(program.Ended());

  program.Key("x", false);
  EXPECT_TRUE(program.Frame(1.2));
  EXPECT_FALSE(program.Ended());
  EXPECT_EQ(program.Grid().rows, 43);
  EXPECT_TRUE(ShowsFrame(program.Grid()));

  program.Key("\x1b", false);
  Frames(program, 1.3, 1.4);
  ASSERT_TRUE(program.Ended());
  program.Pointer(true);
  Frames(program, 1.4, 1.5);
  EXPECT_FALSE(program.Ended());
  EXPECT_TRUE(ShowsFrame(program.Grid()));
}

TEST(WebProgramTest, KeysOtherThanEscAndPointersLeaveARunGoing) {
  WebProgram program(Seeded());
  Frames(program, 0.0, 0.2);
  for (const char* key : {" ", "\r", "a", "A", "v", "V", "x", "\t"}) program.Key(key, false);
  program.Key(std::string("\0\0", 2), false);
  program.Pointer(false);
  program.Pointer(true);
  Frames(program, 0.2, 1.0);
  EXPECT_FALSE(program.Ended());
  EXPECT_TRUE(ShowsFrame(program.Grid()));
}

TEST(WebProgramTest, ScreensaverEndsOnAKeyAClickOrAMove) {
  for (int way = 0; way < 3; ++way) {
    StartOptions options = Seeded();
    options.screensaver = true;
    WebProgram program(options);
    Frames(program, 0.0, 0.2);
    ASSERT_FALSE(program.Ended());
    if (way == 0) program.Key("q", false);
    if (way == 1) program.Pointer(true);
    if (way == 2) program.Pointer(false);
    Frames(program, 0.2, 0.3);
    EXPECT_TRUE(program.Ended()) << "way " << way;
    EXPECT_TRUE(ShowsExitLines(program.Grid())) << "way " << way;
  }
}

// A kiosk's display: Esc, any other key, a click and a move change nothing.
TEST(WebProgramTest, AKioskIgnoresKeysAndThePointer) {
  StartOptions options = Seeded();
  options.kiosk = true;
  WebProgram program(options);
  Frames(program, 0.0, 0.2);
  program.Key("a", false);
  program.Key("\x1b", false);
  program.Key(" ", false);
  program.Pointer(true);
  program.Pointer(false);
  Frames(program, 0.2, 1.0);
  EXPECT_FALSE(program.Ended());
  EXPECT_TRUE(ShowsFrame(program.Grid()));
}

// A kiosk's or a screensaver's picture steps along the orbit with the
// run's time; any other page's stays where it is, with no room kept.
TEST(WebProgramTest, TheOrbitTurnsForAKioskOrAScreensaver) {
  for (const int which : {0, 1, 2}) {
    StartOptions options = Seeded();
    options.kiosk = which == 1;
    options.screensaver = which == 2;
    options.orbitStep = 0.5;
    WebProgram program(options);
    Frames(program, 10.0, 10.1);
    EXPECT_EQ(program.Orbit(), OrbitOffset{}) << which;
    Frames(program, 10.1, 11.76);
    EXPECT_EQ(program.OrbitRoom(), which == 0 ? 0 : kOrbitSpan) << which;
    EXPECT_EQ(program.Orbit(), which == 0 ? OrbitOffset{} : OrbitAt(3)) << which;
  }
}

TEST(WebProgramTest, ExitAfterCountsFromTheRunsStart) {
  StartOptions options = Seeded();
  options.exitAfter = 2.0;
  WebProgram program(options);
  Frames(program, 50.0, 51.9);
  EXPECT_FALSE(program.Ended());
  Frames(program, 51.9, 52.1);
  EXPECT_TRUE(program.Ended());
  EXPECT_TRUE(ShowsExitLines(program.Grid()));
  program.Key(" ", false);
  Frames(program, 60.0, 61.9);
  EXPECT_FALSE(program.Ended()) << "a new run has its own two seconds";
  Frames(program, 61.9, 62.1);
  EXPECT_TRUE(program.Ended());
}

TEST(WebProgramTest, FitFollowsTheWindowWithinTheScreenBounds) {
  StartOptions options = Seeded();
  options.fit = true;
  WebProgram program(options);
  struct Case {
    PageWindow window;
    ScreenSize grid;
  };
  double now = 0.0;
  for (const Case& c : {Case{{1000, 600, 1}, {111, 37}}, Case{{2300, 80, 1}, {255, 10}},
                        Case{{180, 480, 1}, {kMinScreenColumns, 30}}, Case{{3840, 2160, 1}, {213, 67}}}) {
    program.SetWindow(c.window);
    Frames(program, now, now + 0.25);  // the quiet time of a resize, and a frame
    now += 0.25;
    EXPECT_EQ(program.Grid().columns, c.grid.columns) << c.window.width << " x " << c.window.height;
    EXPECT_EQ(program.Grid().rows, c.grid.rows) << c.window.width << " x " << c.window.height;
    EXPECT_TRUE(ShowsFrame(program.Grid()));
  }
}

// Without fit the mode's screen, unless the window is below 720 x 400 CSS
// pixels: then a fitted one, laid out anew when a resize crosses that size.
TEST(WebProgramTest, ASmallWindowGetsAFittedScreen) {
  WebProgram program(Seeded());
  struct Case {
    PageWindow window;
    ScreenSize grid;
  };
  double now = 0.0;
  for (const Case& c : {Case{{1000, 600, 1}, {80, 25}}, Case{{390, 844, 3}, {43, 52}}, Case{{720, 400, 1}, {80, 25}},
                        Case{{719, 400, 1}, {79, 25}}, Case{{844, 390, 3}, {93, 24}}, Case{{1440, 900, 2}, {80, 25}}}) {
    program.SetWindow(c.window);
    Frames(program, now, now + 0.25);  // the quiet time of a resize, and a frame
    now += 0.25;
    EXPECT_EQ((ScreenSize{program.Grid().columns, program.Grid().rows}), c.grid)
        << c.window.width << " x " << c.window.height << " at " << c.window.ratio;
    EXPECT_TRUE(ShowsFrame(program.Grid()));
  }
}

TEST(WebProgramTest, HelpAndVersionShowTheirLinesAndEnd) {
  StartOptions help = Seeded();
  help.help = true;
  WebProgram helped(help);
  EXPECT_TRUE(helped.Frame(0.0));
  EXPECT_TRUE(helped.Ended());
  EXPECT_EQ(helped.Passes(), 0);
  const std::vector<std::string> lines = expected::HelpAndExitLines();
  for (std::size_t row = 0; row < lines.size(); ++row) {
    EXPECT_EQ(RowText(helped.Grid(), static_cast<int>(row) + 1), lines[row]) << "row " << row + 1;
  }

  StartOptions version;
  version.version = true;
  WebProgram versioned(version);
  EXPECT_TRUE(versioned.Frame(0.0));
  EXPECT_TRUE(versioned.Ended());
  EXPECT_EQ(RowText(versioned.Grid(), 1), expected::kExitLines[0]);
}

}  // namespace
}  // namespace whirligo
