// The burn-in orbit against the real glyphs: every device pixel that the
// frame of a real layout lights at the orbit's start is dark (shows another
// colour) at some step of one orbit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "pixels/builtin_fonts.h"
#include "pixels/vga_screen.h"
#include "tests/support/scripted_device.h"
#include "pixels/window_geometry.h"

namespace whirligo {
namespace {

bool FrameCode(int code) { return code >= 179 && code <= 218; }

// The window's pixels at an orbit offset, and whether each lies in a frame
// cell's glyph ink.
struct Shot {
  std::vector<std::uint32_t> pixels;
  std::vector<bool> frameInk;
};

Shot Draw(VgaScreen& screen, const ScreenGrid& grid, int width, int height, const WindowPlan& plan, OrbitOffset at) {
  const WindowPicture shown = PictureWindow(width, height, plan, {grid.columns, grid.rows}, at);
  screen.SetPicture(shown.picture);
  screen.Draw(grid);
  Shot shot{std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)),
            std::vector<bool>(static_cast<std::size_t>(width * height))};
  const int scale = shown.picture.scale;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int px = x - shown.x;
      const int py = y - shown.y;
      if (px < 0 || py < 0 || px >= screen.Width() || py >= screen.Height()) continue;
      const auto at_ = static_cast<std::size_t>(y * width + x);
      shot.pixels[at_] = screen.PixelAt(px, py);
      const int fx = px / scale - shown.picture.gridX;
      const int fy = py / scale - shown.picture.gridY;
      if (fx < 0 || fy < 0 || fx >= grid.columns * kCellWidth || fy >= grid.rows * kCellHeight) continue;
      const Cell& cell = grid.at(fy / kCellHeight + 1, fx / kCellWidth + 1);
      shot.frameInk[at_] = FrameCode(cell.code) && shot.pixels[at_] == InkPixel(cell.foreground, Palette::kPc);
    }
  }
  return shot;
}

TEST(BurnInOrbitTest, EveryPixelTheFrameLightsIsDarkAtSomeStep) {
  for (const bool fit : {false, true}) {
    SCOPED_TRACE(fit ? "fitted" : "the mode's screen");
    const int width = fit ? 800 : 1460;
    const int height = fit ? 500 : 820;
    const WindowPlan plan = PlanWindow(width, height, 25, fit, 0);
    ScriptedDevice device;
    if (plan.fitted) device.SetScreenSize(plan.grid);
    TextConsole console(device);
    ProgramState state;
    StartOptions options;
    options.seed = 7;
    BeginRun(options, state, console);
    for (int pass = 0; pass < 20; ++pass) RunPass(state, console);
    const ScreenGrid& grid = console.Grid();

    VgaScreen screen;
    screen.SetFont(BuiltInFont(kCellHeight));
    const Shot first = Draw(screen, grid, width, height, plan, OrbitAt(0));
    std::vector<bool> darkened(first.pixels.size(), false);
    for (int step = 1; step < kOrbitSteps; ++step) {
      const Shot later = Draw(screen, grid, width, height, plan, OrbitAt(step));
      for (std::size_t at = 0; at < first.pixels.size(); ++at) {
        if (later.pixels[at] != first.pixels[at]) darkened[at] = true;
      }
    }
    int lit = 0;
    int neverDark = 0;
    for (std::size_t at = 0; at < first.pixels.size(); ++at) {
      if (!first.frameInk[at]) continue;
      ++lit;
      if (!darkened[at]) ++neverDark;
    }
    EXPECT_GT(lit, 1000) << "the frame lights pixels";
    EXPECT_EQ(neverDark, 0) << "of " << lit << " pixels the frame lights";
  }
}

}  // namespace
}  // namespace whirligo
