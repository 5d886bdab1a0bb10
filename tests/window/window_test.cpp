// The window edition as its users meet it, under Xvfb: the window's pixels
// read back with ImageMagick's import and compared with the renderer's own
// picture of the same cells, keys and clicks through XTEST (xdotool), the
// window manager's close, the screensaver hack in a window the test makes
// (and on the root window, as XSCREENSAVER_WINDOW names it), and
// xscreensaver itself running the hack as an unprivileged user.
//
// The program's test hook WHIRLIGO_WINDOW_SNAPSHOT=PASSES:PATH holds the run
// after that many passes (the picture stays as it is, the frames go on) and
// writes the window's image to PATH, the cells to PATH.cells and how the
// image reached the server to PATH.transport.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/option_environment.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "pixels/builtin_fonts.h"
#include "pixels/vga_screen.h"
#include "tests/emulators/x_session.h"
#include "tests/support/scripted_device.h"
#include "pixels/window_geometry.h"

// Last: Xlib's macros (None, Status, Bool) would clash with GoogleTest's names.
#include <X11/Xlib.h>

namespace whirligo {
namespace {

using emulators::Image;
using emulators::Process;
using emulators::WaitFor;
using emulators::XSession;
using namespace std::chrono_literals;

bool Installed(const std::string& program) {
  return std::system(("command -v '" + program + "' >/dev/null 2>&1").c_str()) == 0;
}

// Skips the test where a program it needs is missing; under CI, which
// installs them all, fails it instead.
#define REQUIRE_PROGRAMS(...)                                                           \
  for (const std::string& program : std::vector<std::string>{__VA_ARGS__}) {            \
    if (Installed(program)) continue;                                                   \
    const char* ci = std::getenv("CI");                                                 \
    if (ci != nullptr && std::string(ci) == "true") FAIL() << program << " is missing"; \
    GTEST_SKIP() << "skipped: " << program << " is not installed";                      \
  }

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The cells of a snapshot.
std::unique_ptr<ScreenGrid> ReadCells(const std::string& path) {
  const std::string bytes = ReadAll(path);
  std::istringstream in(bytes);
  auto grid = std::make_unique<ScreenGrid>();
  in >> grid->columns >> grid->rows;
  in.get();
  for (int row = 1; row <= grid->rows; ++row) {
    for (int column = 1; column <= grid->columns; ++column) {
      Cell& cell = grid->at(row, column);
      cell.code = static_cast<std::uint8_t>(in.get());
      cell.foreground = static_cast<std::uint8_t>(in.get());
      cell.background = static_cast<std::uint8_t>(in.get());
    }
  }
  return grid;
}

// The renderer's own picture of the cells in a window of that size, at a
// step of the orbit (its start unless given), 0xRRGGBB: what the window must
// show. `frameInk`, where given, marks the pixels that the frame's glyphs
// light (box-drawing cells, in their ink).
Image Rendered(const ScreenGrid& grid, int width, int height, bool fit, int modeRows, int orbitStep = 0,
               std::vector<bool>* frameInk = nullptr) {
  const WindowPlan plan = PlanWindow(width, height, modeRows, fit, 0);
  const WindowPicture shown = PictureWindow(width, height, plan, {grid.columns, grid.rows}, OrbitAt(orbitStep));
  VgaScreen screen;
  screen.SetFont(BuiltInFont(kCellHeight), kCellHeight);
  screen.SetFont(BuiltInFont(kShortCellHeight), kShortCellHeight);
  screen.SetPixelFormat(kXrgbPixels);
  screen.SetPicture(shown.picture);
  screen.Draw(grid);
  Image image{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), 0)};
  if (frameInk != nullptr) frameInk->assign(image.pixels.size(), false);
  const PixelPicture& picture = shown.picture;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int px = x - shown.x;
      const int py = y - shown.y;
      if (px < 0 || py < 0 || px >= screen.Width() || py >= screen.Height()) continue;
      const auto at = static_cast<std::size_t>(y * width + x);
      image.pixels[at] = screen.PixelAt(px, py);
      const int fx = px / picture.scale - picture.gridX;
      const int fy = py / picture.scale - picture.gridY;
      if (frameInk == nullptr || fx < 0 || fy < 0 || fx >= grid.columns * kCellWidth ||
          fy >= grid.rows * picture.cellHeight) {
        continue;
      }
      const Cell& cell = grid.at(fy / picture.cellHeight + 1, fx / kCellWidth + 1);
      (*frameInk)[at] =
          cell.code >= 179 && cell.code <= 218 && image.pixels[at] == PixelOf(cell.foreground, kXrgbPixels);
    }
  }
  return image;
}

// The exit lines as Esc leaves them: 80 x 25 in light grey on black.
std::unique_ptr<ScreenGrid> ExitLinesGrid() {
  ScriptedDevice device;
  TextConsole console(device);
  console.SetColour(7, 0);
  console.SetScreenLines(25);
  console.ClearScreen();
  WriteExitLines(console);
  return std::make_unique<ScreenGrid>(console.Grid());
}

constexpr std::uint32_t kVgaBackgrounds[] = {0x0000AA, 0x00AAAA, 0xAA00AA, 0xAAAAAA};
bool LayoutBackground(std::uint32_t pixel) {
  return std::find(std::begin(kVgaBackgrounds), std::end(kVgaBackgrounds), pixel) != std::end(kVgaBackgrounds);
}

// A window edition run in an X session of its own.
class WindowRun {
 public:
  explicit WindowRun(const std::string& screen = "1280x1024x24") : x(screen) {}

  void Start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {}) {
    std::vector<std::string> command{WHIRLIGO_WINDOW_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = x.Environment();
    env.insert(env.end(), environment.begin(), environment.end());
    program = std::make_unique<Process>(command, env, x.Path("program.log"));
  }
  // The program's window, by its name; "" when none came.
  std::string Window() {
    std::string id;
    WaitFor(
        [&] {
      x.Run({"xdotool", "search", "--onlyvisible", "--name", "^Whirligo$"}, &id);
      return !id.empty();
        },
        20s);
    return id.substr(0, id.find('\n'));
  }
  std::string Snapshot(long long passes) const {
    return "WHIRLIGO_WINDOW_SNAPSHOT=" + std::to_string(passes) + ":" + x.Path("snapshot.ppm");
  }
  bool SnapshotTaken() {
    return WaitFor([&] { return x.Exists("snapshot.ppm"); }, 30s);
  }
  Image SnapshotImage() const { return emulators::ParsePpm(x.ReadFile("snapshot.ppm")); }
  bool Ended(std::chrono::milliseconds deadline) {
    return WaitFor([&] { return !program->Running(); }, deadline);
  }
  std::string Log() const { return x.ReadFile("program.log"); }

  XSession x;
  std::unique_ptr<Process> program;
};

#define REQUIRE_X REQUIRE_PROGRAMS("Xvfb", "xdotool", "import")

struct Transport {
  const char* name;
  bool shm;
};

void PrintTo(const Transport& transport, std::ostream* out) { *out << transport.name; }

class TheWindow : public ::testing::TestWithParam<Transport> {};

// An 800x500 window shows, pixel for pixel, the renderer's picture of the
// cells the program holds: with MIT-SHM, and with XPutImage alone.
TEST_P(TheWindow, ShowsTheRenderersPictureExactly) {
  REQUIRE_X;
  WindowRun run;
  std::vector<std::string> environment{run.Snapshot(3000)};
  if (!GetParam().shm) environment.emplace_back("WHIRLIGO_NO_MIT_SHM=1");
  run.Start({"--seed=7"}, environment);
  const std::string window = run.Window();
  ASSERT_FALSE(window.empty()) << run.Log();
  run.x.Run({"xdotool", "windowsize", window, "800", "500"});
  ASSERT_TRUE(run.SnapshotTaken()) << run.Log();
  EXPECT_EQ(run.x.ReadFile("snapshot.ppm.transport"), std::string(GetParam().shm ? "MIT-SHM\n" : "XPutImage\n"));
  const Image shot = run.x.Screenshot(window);
  ASSERT_EQ(shot.width, 800) << "the hold came before the window's new size: " << run.Log();
  ASSERT_EQ(shot.height, 500);
  const auto cells = ReadCells(run.x.Path("snapshot.ppm.cells"));
  ASSERT_EQ(cells->columns, 80);
  ASSERT_EQ(cells->rows, 25);
  const Image expected = Rendered(*cells, 800, 500, false, 25);
  const emulators::Box differ = emulators::Difference(shot, expected);
  EXPECT_TRUE(differ.Empty()) << "the window differs from the renderer's picture in x " << differ.left << "-"
                              << differ.right << ", y " << differ.top << "-" << differ.bottom;
  EXPECT_EQ(shot, run.SnapshotImage()) << "the window shows its image";
}

INSTANTIATE_TEST_SUITE_P(Transports, TheWindow,
                         ::testing::Values(Transport{"MitShm", true}, Transport{"XPutImage", false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// --fit --fullscreen on a 1920x1080 screen: the largest grid at one device
// pixel a font pixel, less the orbit's room, over the whole screen.
TEST(WindowEdition, FitFillsTheFullScreenAtAWholeScale) {
  REQUIRE_X;
  WindowRun run("1920x1080x24");
  run.Start({"--seed=7", "--fit", "--fullscreen"}, {run.Snapshot(1500)});
  const std::string window = run.Window();
  ASSERT_FALSE(window.empty()) << run.Log();
  ASSERT_TRUE(run.SnapshotTaken()) << run.Log();
  const auto cells = ReadCells(run.x.Path("snapshot.ppm.cells"));
  EXPECT_EQ(cells->columns, 212);
  EXPECT_EQ(cells->rows, 67);
  const Image shot = run.x.Screenshot("root");
  ASSERT_EQ(shot.width, 1920);
  ASSERT_EQ(shot.height, 1080);
  EXPECT_TRUE(emulators::Difference(shot, Rendered(*cells, 1920, 1080, true, 25)).Empty());
  for (const auto& [x, y] : {std::pair{0, 0}, {1919, 0}, {0, 1079}, {1919, 1079}}) {
    EXPECT_TRUE(LayoutBackground(shot.At(x, y))) << "the corner " << x << "," << y << " is the layout's colour";
  }
}

// Esc through XTEST: the exit lines in the window, then it closes by itself
// with status 0.
TEST(WindowEdition, EscShowsTheExitLinesThenEndsWithStatusZero) {
  REQUIRE_X;
  WindowRun run;
  run.Start({"--seed=7"});
  const std::string window = run.Window();
  ASSERT_FALSE(window.empty()) << run.Log();
  run.x.Run({"xdotool", "mousemove", "--window", window, "300", "200"});
  ASSERT_TRUE(run.x.Key("Escape"));
  const Image expected = Rendered(*ExitLinesGrid(), 726, 406, false, 25);
  EXPECT_TRUE(WaitFor([&] { return run.x.Screenshot(window) == expected; }, 5s)) << "no exit lines: " << run.Log();
  ASSERT_TRUE(run.Ended(10s));
  EXPECT_EQ(run.program->ExitStatus(), 0) << run.Log();
}

// The option lines of the window edition's --help: the words it takes, and
// none it refuses (the page's --rotate and --kiosk).
const std::vector<std::string> kWindowOptionLines = {
    "Option words (the value after = or as the next word):",
    "  --speed=F       Pace F times the normal one, F from 0.1 to 10",
    "  --screensaver   Any key or the mouse exits, not only Esc",
    "  --exit-after=S  Exit after S seconds (a decimal number above 0)",
    "  --seed=N        Seed the random source with N, from 0 to 4294967295",
    "  --fit           Screen the size of the terminal, 40x10 to 1000x400",
    "  --mix           Every refill draws its kind: Progress panels do not stay",
    "  --palette=P     Colours: pc (the default), terminal, mono, green or amber",
    "  --quiet-exit    Ends on a clean screen, without the exit lines",
    "  --title=TEXT    TEXT over the frame's top line, left of the clock",
    "  --clock=T       The clock starts at the time T, HH:MM:SS, and counts on",
    "  --date=D        The clock's date starts at D, MM-DD-YYYY",
    "  --words=FILE    Nouns, adjectives and verbs from FILE (see the man page)",
    "  --kinds=LIST    Kinds: bars,percent,hexdump,shade,snake,bouncer,progress",
    "  --scale=N       Drawn as pixels: N device pixels a font pixel, N from 1 to 16",
    "  --background=C  Drawn as pixels: around the screen RRGGBB or transparent",
    "  --fullscreen    In a window: the whole screen, the pointer hidden",
    "  --root          As a screensaver: draws in XSCREENSAVER_WINDOW or the root",
    "  --window-id=N   As a screensaver: draws in window N (decimal or 0x hex)",
    "  --orbit-step=S  In a window: S seconds a step of the burn-in orbit",
    "  --help, -h      Shows this screen with the option words",
    "  --version       Shows the version lines only",
    "Option words go with 43, 50 and ?; a 43 or 50 in a value selects nothing.",
};

// --help shows the help in the window: the fifteen lines, the option words
// the window edition takes, the exit lines.
TEST(WindowEdition, HelpShowsTheOptionWordsTheWindowTakes) {
  REQUIRE_X;
  ScriptedDevice device;
  TextConsole console(device);
  StartOptions options = ReadOptions(nullptr, nullptr, {"--help"}, Edition::kWindow).options;
  ProgramState state;
  RunWhirligo(options, state, console);
  const ScreenGrid& help = console.Grid();
  std::vector<std::string> rows;
  for (int row = 15 + 1; row <= 15 + static_cast<int>(kWindowOptionLines.size()); ++row) {
    std::string text;
    for (int column = 1; column <= help.columns; ++column) text += static_cast<char>(help.at(row, column).code);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  EXPECT_EQ(rows, kWindowOptionLines);

  WindowRun run;
  run.Start({"--help"});
  const std::string window = run.Window();
  ASSERT_FALSE(window.empty()) << run.Log();
  Image shot;
  EXPECT_TRUE(WaitFor(
      [&] {
    shot = run.x.Screenshot(window);
    return shot.width > 0 && shot == Rendered(help, shot.width, shot.height, false, 25);
      },
      5s))
      << "the window does not show the help: " << run.Log();
  ASSERT_TRUE(run.Ended(10s));
  EXPECT_EQ(run.program->ExitStatus(), 0) << run.Log();
}

// The window manager's close (WM_DELETE_WINDOW) ends it as Esc does; a key
// on the exit lines closes the window at once.
TEST(WindowEdition, TheWindowManagersCloseEndsItAsEscDoes) {
  REQUIRE_X;
  WindowRun run;
  run.Start({"--seed=7"});
  const std::string window = run.Window();
  ASSERT_FALSE(window.empty()) << run.Log();
  Display* display = XOpenDisplay(run.x.Display().c_str());
  ASSERT_NE(display, nullptr);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
  const Image expected = Rendered(*ExitLinesGrid(), 726, 406, false, 25);
  EXPECT_TRUE(WaitFor([&] { return run.x.Screenshot(window) == expected; }, 5s)) << "no exit lines: " << run.Log();
  run.x.Run({"xdotool", "mousemove", "--window", window, "300", "200"});
  ASSERT_TRUE(run.x.Key("space"));
  ASSERT_TRUE(run.Ended(2s)) << "a key on the exit lines closes the window";
  EXPECT_EQ(run.program->ExitStatus(), 0) << run.Log();
}

// --screensaver: the pointer the window appears under, and a kick of it,
// end nothing; a key, a click or a move of more than a few pixels ends it.
TEST(WindowEdition, TheScreensaverOutlivesItsAppearanceAndEndsOnAKeyAClickOrAMove) {
  REQUIRE_X;
  const struct {
    const char* what;
    std::vector<std::string> ending;
  } endings[] = {
      {"a key", {"xdotool", "key", "x"}},
      {"a click", {"xdotool", "click", "1"}},
      {"a move", {"xdotool", "mousemove", "360", "250"}},
  };
  for (const auto& ending : endings) {
    SCOPED_TRACE(ending.what);
    WindowRun run;
    run.x.Run({"xdotool", "mousemove", "300", "200"});  // where the window will appear
    run.Start({"--seed=7", "--screensaver"});
    ASSERT_FALSE(run.Window().empty()) << run.Log();
    run.x.Run({"xdotool", "mousemove", "303", "202"});
    EXPECT_FALSE(run.Ended(1500ms)) << "ended on its own appearance: " << run.Log();
    run.x.Run(ending.ending);
    run.x.Run({"xdotool", "key", "y"});  // and one more on the exit lines, to close at once
    ASSERT_TRUE(run.Ended(10s));
    EXPECT_EQ(run.program->ExitStatus(), 0) << run.Log();
  }
}

// A window of the test's own for the hack to draw in.
class TestWindow {
 public:
  TestWindow(const std::string& display, int width, int height) : display_(XOpenDisplay(display.c_str())) {
    if (display_ == nullptr) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, 0, 0);
    XStoreName(display_, window_, "hack");
    XMapWindow(display_, window_);
    XSync(display_, False);
  }
  ~TestWindow() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  bool Open() const { return display_ != nullptr; }
  std::string Id() const { return std::to_string(window_); }
  void Resize(int width, int height) {
    XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display_, False);
  }
  // Every event that any client asks of the window.
  long AllEventMasks() {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window_, &attributes);
    return attributes.all_event_masks;
  }

 private:
  Display* display_;
  Window window_ = 0;
};

// The picture fills the window: its four corners hold the layout's colour.
bool Filled(const Image& shot, int width, int height) {
  if (shot.width != width || shot.height != height) return false;
  for (const auto& [x, y] : {std::pair{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}) {
    if (!LayoutBackground(shot.At(x, y))) return false;
  }
  return true;
}

struct HackWay {
  const char* name;
  bool root;  // --root with XSCREENSAVER_WINDOW, else --window-id
};

void PrintTo(const HackWay& way, std::ostream* out) { *out << way.name; }

class TheHack : public ::testing::TestWithParam<HackWay> {};

// As a hack: the picture at the window's size, following it when it is
// resized; no key or pointer input asked for, so keys and clicks change
// nothing; SIGTERM ends it at once with status 0 and no output.
TEST_P(TheHack, DrawsInItsWindowTakesNoInputAndEndsOnSigterm) {
  REQUIRE_X;
  WindowRun run;
  TestWindow target(run.x.Display(), 640, 400);
  ASSERT_TRUE(target.Open());
  if (GetParam().root) {
    std::ostringstream hex;
    hex << "0x" << std::hex << std::stoul(target.Id());
    run.Start({"--root", "--fit", "--seed=7"}, {"XSCREENSAVER_WINDOW=" + hex.str()});
  } else {
    run.Start({"--window-id", target.Id(), "--fit", "--seed=7"});
  }
  EXPECT_TRUE(WaitFor([&] { return Filled(run.x.Screenshot(target.Id()), 640, 400); }, 10s)) << run.Log();
  target.Resize(1000, 700);
  EXPECT_TRUE(WaitFor([&] { return Filled(run.x.Screenshot(target.Id()), 1000, 700); }, 10s)) << run.Log();

  EXPECT_EQ(target.AllEventMasks() & (KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                                      PointerMotionMask | EnterWindowMask),
            0)
      << "the hack asks for key or pointer events";
  run.x.Run({"xdotool", "mousemove", "500", "350"});
  run.x.Key("Escape");
  run.x.Run({"xdotool", "click", "1"});
  run.x.Run({"xdotool", "mousemove", "100", "100"});
  EXPECT_FALSE(run.Ended(1s)) << "a key or the pointer ended the hack";

  const auto sent = std::chrono::steady_clock::now();
  kill(run.program->Pid(), SIGTERM);
  ASSERT_TRUE(run.Ended(1s)) << "not ended within a second of SIGTERM";
  EXPECT_LT(std::chrono::steady_clock::now() - sent, 1s);
  EXPECT_EQ(run.program->ExitStatus(), 0);
  EXPECT_EQ(run.Log(), "") << "the hack wrote something";
}

INSTANTIATE_TEST_SUITE_P(Ways, TheHack,
                         ::testing::Values(HackWay{"WindowId", false}, HackWay{"RootAndItsVariable", true}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// The orbit moves the picture and nothing else: the same seed and passes
// give the same cells with the orbit's step shortened to go round it many
// times as with no step taken (the clock's cells aside, which show the time).
TEST(WindowEdition, TheOrbitLeavesTheRunDrawForDrawTheSame) {
  REQUIRE_X;
  std::vector<std::unique_ptr<ScreenGrid>> grids;
  for (const char* step : {"0.01", "60"}) {
    WindowRun run;
    run.Start({"--seed=7", "--speed=10", std::string("--orbit-step=") + step}, {run.Snapshot(8000)});
    ASSERT_TRUE(run.SnapshotTaken()) << run.Log();
    grids.push_back(ReadCells(run.x.Path("snapshot.ppm.cells")));
  }
  ASSERT_EQ(grids[0]->columns, grids[1]->columns);
  ASSERT_EQ(grids[0]->rows, grids[1]->rows);
  int differ = 0;
  for (int row = 1; row <= grids[0]->rows; ++row) {
    for (int column = 1; column <= grids[0]->columns; ++column) {
      if (row == 1 && column >= 30 && column <= 48) continue;
      if (!(grids[0]->at(row, column) == grids[1]->at(row, column))) ++differ;
    }
  }
  EXPECT_EQ(differ, 0) << "cells differ between the runs";
}

// Burn-in, as the window shows it: with the orbit's step shortened, every
// picture the window shows is the renderer's picture of the held cells at
// some step of the orbit, and every pixel the frame lights at the start
// shows another colour within one orbit.
TEST(WindowEdition, EveryPixelTheFrameLightsGoesDarkWithinAnOrbit) {
  REQUIRE_X;
  WindowRun run;
  constexpr double kStep = 0.4;
  run.Start({"--seed=7", "--orbit-step=0.4"}, {run.Snapshot(1000)});
  const std::string window = run.Window();
  ASSERT_FALSE(window.empty()) << run.Log();
  ASSERT_TRUE(run.SnapshotTaken()) << run.Log();
  const auto cells = ReadCells(run.x.Path("snapshot.ppm.cells"));
  const Image first = run.SnapshotImage();
  std::vector<Image> steps;
  for (int step = 0; step < kOrbitSteps; ++step)
    steps.push_back(Rendered(*cells, first.width, first.height, false, 25, step));
  int start = -1;
  for (int step = 0; step < kOrbitSteps; ++step) {
    if (steps[static_cast<std::size_t>(step)] == first) start = step;
  }
  ASSERT_GE(start, 0) << "the held picture is at no step of the orbit";
  std::vector<bool> lit;
  Rendered(*cells, first.width, first.height, false, 25, start, &lit);
  std::vector<bool> darkened(lit.size(), false);
  std::set<int> seen;
  const auto allDark = [&] {
    const Image shot = run.x.Screenshot(window);
    if (shot.width != first.width || shot.height != first.height) return false;
    int step = -1;
    for (int k = 0; k < kOrbitSteps; ++k) {
      if (steps[static_cast<std::size_t>(k)] == shot) step = k;
    }
    EXPECT_GE(step, 0) << "the window showed a picture at no step of the orbit";
    seen.insert(step);
    bool all = true;
    for (std::size_t at = 0; at < lit.size(); ++at) {
      if (shot.pixels[at] != first.pixels[at]) darkened[at] = true;
      if (lit[at] && !darkened[at]) all = false;
    }
    return all;
  };
  const auto orbit = std::chrono::milliseconds(static_cast<int>(kStep * kOrbitSteps * 1000));
  EXPECT_TRUE(WaitFor(allDark, orbit + 2s)) << "lit all through the orbit's " << seen.size() << " steps seen";
  EXPECT_GT(std::count(lit.begin(), lit.end(), true), 1000) << "the frame lights pixels";
  EXPECT_GT(seen.size(), 1u) << "the picture never moved";
}

// xscreensaver itself, run as nobody with a home of its own, runs the hack
// from its programs: line: -activate shows the display on the root window,
// -deactivate ends it.
TEST(WindowEdition, XscreensaverRunsTheHackAsAnUnprivilegedUser) {
  REQUIRE_X;
  REQUIRE_PROGRAMS("xscreensaver", "xscreensaver-command", "setpriv");
  if (geteuid() != 0) GTEST_SKIP() << "skipped: becoming nobody needs root";
  const passwd* nobody = getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  WindowRun run("1280x1024x24");
  // A home and a bin folder that nobody owns and reads.
  char pattern[] = "/tmp/whirligo-xscreensaver-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string home = pattern;
  chmod(home.c_str(), 0755);
  mkdir((home + "/bin").c_str(), 0755);
  run.x.AtEnd({"rm", "-rf", home});
  ASSERT_EQ(std::system(("cp '" WHIRLIGO_WINDOW_BINARY "' '" + home + "/bin/whirligo-window'").c_str()), 0);
  // The seed tells this test's hack from any other.
  const std::string hack = "whirligo-window --root --fit --seed=" + std::to_string(getpid());
  std::ofstream(home + "/.xscreensaver") << "mode:\t\tone\nlock:\t\tFalse\nselected:\t0\nfade:\t\tFalse\n"
                                            "unfade:\t\tFalse\nsplash:\t\tFalse\ntimeout:\t1:00:00\n"
                                            "programs:\t"
                                         << hack << "\n";
  ASSERT_EQ(std::system(("chown -R nobody:nogroup '" + home + "'").c_str()), 0);
  const std::vector<std::string> asNobody{"setpriv",
                                          "--reuid=nobody",
                                          "--regid=nogroup",
                                          "--clear-groups",
                                          "env",
                                          "-i",
                                          "HOME=" + home,
                                          "PATH=" + home + "/bin:/usr/bin:/bin",
                                          "DISPLAY=" + run.x.Display(),
                                          "LANG=C.UTF-8"};
  std::vector<std::string> daemon = asNobody;
  daemon.insert(daemon.end(), {"xscreensaver", "-no-splash"});
  Process saver(daemon, {"PATH=/usr/bin:/bin"}, run.x.Path("xscreensaver.log"));
  // The display on the screen: the layout's colour in the corners.
  const auto shownNow = [&] {
    const Image shot = run.x.Screenshot("root");
    return shot.width == 1280 && LayoutBackground(shot.At(0, 0)) && LayoutBackground(shot.At(1279, 1023));
  };
  const auto command = [&](const std::string& what) {
    std::vector<std::string> line = asNobody;
    line.insert(line.end(), {"xscreensaver-command", what});
    return run.x.Run(line);
  };
  ASSERT_TRUE(WaitFor([&] { return command("-version") == 0; }, 20s)) << run.x.ReadFile("xscreensaver.log");
  ASSERT_FALSE(shownNow()) << "the display before the screensaver's start";
  ASSERT_EQ(command("-activate"), 0);
  EXPECT_TRUE(WaitFor(shownNow, 20s)) << "no display on the screen: " << run.x.ReadFile("xscreensaver.log");
  std::string hacks;
  run.x.Run({"pgrep", "-u", "nobody", "-f", hack}, &hacks);
  EXPECT_FALSE(hacks.empty()) << "no hack runs as nobody";
  ASSERT_EQ(command("-deactivate"), 0);
  EXPECT_TRUE(WaitFor(
      [&] {
    std::string left;
    run.x.Run({"pgrep", "-u", "nobody", "-f", hack}, &left);
    return left.empty();
      },
      10s))
      << "the hack outlived -deactivate";
  command("-exit");
}

}  // namespace
}  // namespace whirligo
