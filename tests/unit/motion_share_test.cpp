// Fresh headless runs at 80 x 25 and on larger fitted screens: how much of
// the panels' interiors changes in half a second of run time (1,000 passes
// a second), and how often AutoChange replaces a panel or the screen. A
// large screen steps more panels a tick, so each of its panels moves and is
// replaced about as often as one of 80 x 25's, and the screen as often.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../support/screen_size_print.h"
#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "tests/support/fill_share.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

constexpr long kPassesPerSecond = 1000;
const ScreenSize kDefault{80, 25};
const std::vector<ScreenSize> kLarger = {{160, 50}, {255, 80}};

struct FreshRun {
  FreshRun(ScreenSize size, unsigned seed, bool mix) {
    device->SetScreenSize(size);
    StartOptions options;
    options.seed = seed;
    options.fit = size != kDefault;
    options.mix = mix;
    StartUp(options, *state, *console);
  }
  std::unique_ptr<ScriptedDevice> device = std::make_unique<ScriptedDevice>();
  std::unique_ptr<TextConsole> console = std::make_unique<TextConsole>(*device);
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
};

// The share of the interior cells that differ (code or colour) after half a
// second, from one second into the run.
double ChangedShare(ScreenSize size, unsigned seed) {
  FreshRun run(size, seed, false);
  for (long pass = 0; pass < kPassesPerSecond; ++pass) RunPass(*run.state, *run.console);
  const auto before = std::make_unique<ScreenGrid>(run.console->Grid());
  const auto table = std::make_unique<PanelTable>(run.state->panels);
  for (long pass = 0; pass < kPassesPerSecond / 2; ++pass) RunPass(*run.state, *run.console);
  const ScreenGrid& after = run.console->Grid();
  long cells = 0;
  long changed = 0;
  for (int p = 1; p <= table->panelCount; ++p) {
    const Panel& panel = table->panel(p);
    for (int row = panel.top; row <= panel.bottom; ++row) {
      for (int column = panel.left; column <= panel.right; ++column) {
        ++cells;
        changed += before->at(row, column) == after.at(row, column) ? 0 : 1;
      }
    }
  }
  return static_cast<double>(changed) / static_cast<double>(cells);
}

double MedianChangedShare(ScreenSize size) {
  std::vector<double> shares;
  for (unsigned seed = 1; seed <= 6; ++seed) shares.push_back(ChangedShare(size, seed));
  return fill::Median(shares);
}

TEST(MotionShareTest, LargerScreensChangeAsMuchOfTheirInteriorsInHalfASecond) {
  const double base = MedianChangedShare(kDefault);
  RecordProperty("changed_share_80x25", testing::PrintToString(base));
  ASSERT_GT(base, 0.05);
  for (const ScreenSize& size : kLarger) {
    SCOPED_TRACE(testing::PrintToString(size));
    const double share = MedianChangedShare(size);
    RecordProperty("changed_share_" + testing::PrintToString(size), testing::PrintToString(share));
    EXPECT_GE(share, 0.7 * base) << "80x25: " << base;
    EXPECT_LE(share, 1.5 * base) << "80x25: " << base;
  }
}

// AutoChange over a minute of run time, seeds 1 to 6, the kinds mixed (so
// that panels other than Progress stay to be counted): layouts a minute,
// and replacements a panel a minute, counted on the panels that are not
// Progress (a completed Progress panel marks itself).
struct AutoChangeRates {
  double layoutsPerMinute = 0.0;
  double replacementsPerPanelMinute = 0.0;
};

AutoChangeRates RatesOver(ScreenSize size) {
  constexpr long kPasses = 60 * kPassesPerSecond;
  long layouts = 0;
  long replacements = 0;
  long panelPasses = 0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    FreshRun run(size, seed, true);
    ProgramState& state = *run.state;
    RunPass(state, *run.console);
    for (long pass = 0; pass < kPasses; ++pass) {
      RunPass(state, *run.console);
      if (state.needLayout) {
        ++layouts;
        continue;  // the layout marks every panel
      }
      for (int p = 1; p <= state.panels.panelCount; ++p) {
        const Panel& panel = state.panels.panel(p);
        if (panel.kind == PanelKind::Progress) continue;
        ++panelPasses;
        replacements += panel.needsFill ? 1 : 0;
      }
    }
  }
  return {static_cast<double>(layouts) / 6.0,
          static_cast<double>(replacements) / static_cast<double>(panelPasses) * static_cast<double>(kPasses)};
}

TEST(MotionShareTest, AutoChangeComesAsOftenAScreenAndAPanelAsOnEightyByTwentyFive) {
  const AutoChangeRates base = RatesOver(kDefault);
  // 60,000 ticks: 6 layouts a minute; 12 replacements over 2 to 6 panels.
  ASSERT_GT(base.layoutsPerMinute, 3.0);
  ASSERT_GT(base.replacementsPerPanelMinute, 1.0);
  const AutoChangeRates large = RatesOver({255, 80});
  EXPECT_GE(large.layoutsPerMinute, 0.5 * base.layoutsPerMinute);
  EXPECT_LE(large.layoutsPerMinute, 1.5 * base.layoutsPerMinute);
  EXPECT_GE(large.replacementsPerPanelMinute, 0.5 * base.replacementsPerPanelMinute);
  EXPECT_LE(large.replacementsPerPanelMinute, 1.5 * base.replacementsPerPanelMinute);
  RecordProperty("layouts_a_minute_80x25", testing::PrintToString(base.layoutsPerMinute));
  RecordProperty("layouts_a_minute_255x80", testing::PrintToString(large.layoutsPerMinute));
  RecordProperty("replacements_a_panel_minute_80x25", testing::PrintToString(base.replacementsPerPanelMinute));
  RecordProperty("replacements_a_panel_minute_255x80", testing::PrintToString(large.replacementsPerPanelMinute));
}

}  // namespace
}  // namespace whirligo
