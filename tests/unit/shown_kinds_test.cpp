// A run that shows only some kinds, over the scripted device: fresh layouts
// show those kinds alone, in the proportion of their shares.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "app/main_loop.h"
#include "app/option_words.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "panels/panel_kinds.h"
#include "tests/support/panel_kind_print.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

TEST(ShownKindsTest, TwoHundredLayoutsShowTheListedKindsInTheirShares) {
  const CommandLine line = ReadCommandLine({"--kinds=bars,hexdump", "--seed=4711"});
  ASSERT_EQ(line.refusal, "");
  auto device = std::make_unique<ScriptedDevice>();
  auto console = std::make_unique<TextConsole>(*device);
  auto state = std::make_unique<ProgramState>();
  StartUp(line.options, *state, *console);
  std::map<PanelKind, int> shown;
  for (int layout = 0; layout < 200; ++layout) {
    RunPass(*state, *console);  // lays out and fills, then ticks
    const PanelTable& table = state->panels;
    for (int p = 1; p <= table.panelCount; ++p) ++shown[table.panel(p).kind];
    device->QueueKey(" ");
    RunPass(*state, *console);  // reads Space
  }
  const int bars = shown[PanelKind::Bars];
  const int hex = shown[PanelKind::HexDump];
  EXPECT_EQ(shown.size(), 2u) << "kinds other than bars and hexdump were shown";
  const double n = bars + hex;
  const double p = 31.0 / 46.0;
  const double sd = std::sqrt(n * p * (1.0 - p));
  EXPECT_GT(n, 400.0);
  EXPECT_LE(std::abs(bars - n * p), 3.0 * sd) << bars << " bars, " << hex << " hex dumps";
}

// A run of one kind shows that kind alone, through the refills of Enter,
// Space, AutoChange and completed Progress panels.
TEST(ShownKindsTest, ARunOfOneKindShowsThatKindAlone) {
  for (const char* words : {"--kinds=progress", "--kinds=snake", "--kinds=SHADE"}) {
    SCOPED_TRACE(words);
    const CommandLine line = ReadCommandLine({words, "--seed=5"});
    ASSERT_EQ(line.refusal, "");
    auto device = std::make_unique<ScriptedDevice>();
    auto console = std::make_unique<TextConsole>(*device);
    auto state = std::make_unique<ProgramState>();
    StartUp(line.options, *state, *console);
    for (int pass = 0; pass < 200000; ++pass) {
      if (pass % 20000 == 19999) device->QueueKey(pass % 40000 == 19999 ? " " : "\r");
      RunPass(*state, *console);
      const PanelTable& table = state->panels;
      for (int p = 1; p <= table.panelCount; ++p) {
        ASSERT_TRUE(HasKind(line.options.kinds, table.panel(p).kind)) << "pass " << pass << ", panel " << p;
      }
    }
  }
}

}  // namespace
}  // namespace whirligo
