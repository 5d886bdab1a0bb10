// Long headless runs of 80 x 25: without --mix a slot that was once Progress
// stays Progress, so the screen ends up all Progress; with it every refill
// draws its kind, and a Progress panel, which refills itself whenever its
// bar is full, soon draws another kind.
#include <gtest/gtest.h>

#include <memory>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

struct ProgressShare {
  double mean = 0.0;  // over the samples
  double last = 0.0;  // the last sample
};

// Fresh runs of `passes` passes from seeds 1 to 6, the share of Progress
// panels sampled every 1,000 passes.
ProgressShare RunShare(bool mix, long passes) {
  double sum = 0.0;
  double lastSum = 0.0;
  long samples = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    auto device = std::make_unique<ScriptedDevice>();
    auto console = std::make_unique<TextConsole>(*device);
    auto state = std::make_unique<ProgramState>();
    StartOptions options;
    options.seed = seed;
    options.mix = mix;
    StartUp(options, *state, *console);
    double share = 0.0;
    for (long pass = 1; pass <= passes; ++pass) {
      RunPass(*state, *console);
      if (pass % 1000 != 0) continue;
      const PanelTable& table = state->panels;
      int progress = 0;
      for (int p = 1; p <= table.panelCount; ++p) progress += table.panel(p).kind == PanelKind::Progress;
      share = static_cast<double>(progress) / table.panelCount;
      sum += share;
      ++samples;
    }
    lastSum += share;
  }
  return {sum / static_cast<double>(samples), lastSum / 6.0};
}

TEST(KindMixTest, MixedKindsKeepProgressNearItsShareOfTheDraw) {
  const ProgressShare mixed = RunShare(true, 600000);
  EXPECT_LE(mixed.mean, 0.35);
  EXPECT_GT(mixed.mean, 0.0);  // Progress is still drawn
}

TEST(KindMixTest, WithoutMixProgressTakesEveryPanel) {
  const ProgressShare faithful = RunShare(false, 600000);
  EXPECT_EQ(faithful.last, 1.0);
}

}  // namespace
}  // namespace whirligo
