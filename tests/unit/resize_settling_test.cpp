// A burst of sizes, as a window drag gives them, is one layout: a size is
// taken once it has held still for the quiet time.
#include "app/resize_settling.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "../support/screen_size_print.h"
#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

constexpr ScreenSize kShown{160, 50};

TEST(ResizeSettlingTest, ASizeIsTakenOnceItHasHeldStillForTheQuietTime) {
  struct Ask {
    double at;
    ScreenSize asked;
    std::optional<ScreenSize> taken;
  };
  struct Case {
    const char* what;
    std::vector<Ask> asks;
  };
  const Case cases[] = {
      {"held still", {{1.0, {100, 30}, {}}, {1.149, {100, 30}, {}}, {1.151, {100, 30}, ScreenSize{100, 30}}}},
      {"a new size starts the quiet time again",
       {{1.0, {100, 30}, {}}, {1.1, {101, 30}, {}}, {1.2, {101, 30}, {}}, {1.251, {101, 30}, ScreenSize{101, 30}}}},
      {"back to the screen's own size: nothing to take",
       {{1.0, {100, 30}, {}}, {1.1, kShown, {}}, {1.3, {100, 30}, {}}, {1.5, {100, 30}, ScreenSize{100, 30}}}},
      {"the screen's size asks for nothing", {{1.0, kShown, {}}, {2.0, kShown, {}}}},
      {"taken once", {{1.0, {90, 20}, {}}, {1.2, {90, 20}, ScreenSize{90, 20}}, {1.21, {90, 20}, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResizeSettling settling;
    for (const Ask& ask : c.asks) {
      EXPECT_EQ(settling.Take(ask.asked, kShown, ask.at), ask.taken) << "at " << ask.at;
    }
  }
}

// A fresh fitted run of 160 x 50 from a seed, AutoChange off (so that every
// layout after the first is a resize's), the uptime a millisecond a pass.
struct FittedRun {
  explicit FittedRun(unsigned seed) {
    device->SetScreenSize(kShown);
    device->AdvanceUptimeEachRead(0.001);
    StartOptions options;
    options.seed = seed;
    options.fit = true;
    StartUp(options, *state, *console);
    state->autoChange = false;
  }

  // One pass; counts the layouts that follow a size.
  void Pass() {
    FollowScreenSize(*state, *console);
    layouts += state->needLayout ? 1 : 0;
    RunPass(*state, *console);
  }
  void PassUntil(double uptime) {
    while (device->Uptime() < uptime - 0.0005) Pass();
  }

  std::unique_ptr<ScriptedDevice> device = std::make_unique<ScriptedDevice>();
  std::unique_ptr<TextConsole> console = std::make_unique<TextConsole>(*device);
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
  int layouts = -1;  // the first pass's layout is the start's
};

TEST(ResizeSettlingTest, ThirtyResizesFiftyMillisecondsApartAreOneLayoutAsOneResizeWouldBe) {
  constexpr ScreenSize kFinal{190, 63};
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    FittedRun burst(seed);
    FittedRun single(seed);
    burst.PassUntil(1.0);
    single.PassUntil(1.0);
    // A drag that widens and heightens the window by one cell each time, a
    // size every 50 ms from 1 s on.
    for (int i = 1; i <= 30; ++i) {
      const ScreenSize size{kShown.columns + i, kShown.rows + i * 13 / 30};
      burst.device->SetScreenSize(size);
      if (i == 30) {
        ASSERT_EQ(size, kFinal);
        single.device->SetScreenSize(kFinal);
      }
      const double end = 1.0 + 0.05 * i;  // the next size's moment
      burst.PassUntil(end);
      single.PassUntil(end);
      EXPECT_EQ(burst.console->Size(), kShown) << "a layout in the burst, after resize " << i;
    }
    EXPECT_EQ(burst.layouts, 0);
    // The last size held still: laid out after the quiet time, not before.
    const double last = 1.0 + 0.05 * 29;
    burst.PassUntil(last + kResizeQuietSeconds - 0.002);
    single.PassUntil(last + kResizeQuietSeconds - 0.002);
    EXPECT_EQ(burst.layouts, 0);
    EXPECT_EQ(single.layouts, 0);
    burst.PassUntil(last + 0.4);
    single.PassUntil(last + 0.4);
    EXPECT_EQ(burst.layouts, 1);
    EXPECT_EQ(single.layouts, 1);
    EXPECT_EQ(burst.console->Size(), kFinal);
    EXPECT_TRUE(burst.console->Grid().cells == single.console->Grid().cells) << "the burst's grid is not the single's";
    EXPECT_EQ(burst.device->RandomCalls(), single.device->RandomCalls());
  }
}

}  // namespace
}  // namespace whirligo
