// What a run's user puts on the screen: a title over the frame and a clock
// of their own setting, over the scripted device.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_loop.h"
#include "app/option_words.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

struct Take {
  std::unique_ptr<ScriptedDevice> device = std::make_unique<ScriptedDevice>();
  std::unique_ptr<TextConsole> console = std::make_unique<TextConsole>(*device);
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();

  // A run of the words, on a device of the given size where one is given.
  explicit Take(const std::vector<std::string_view>& words, std::optional<ScreenSize> size = std::nullopt) {
    if (size) device->SetScreenSize(*size);
    const CommandLine line = ReadCommandLine(words);
    EXPECT_EQ(line.refusal, "");
    StartUp(line.options, *state, *console);
  }
  std::string Text(int row, int from, int to) const {
    std::string text;
    for (int column = from; column <= to; ++column) text += static_cast<char>(console->CharAt(row, column));
    return text;
  }
};

TEST(OwnScreenTest, TheTitleStandsOverTheFrameAfterEveryLayout) {
  Take run({"--title=NORAD", "--seed=9"});
  run.device->QueueKeys({"", "", " ", ""});
  for (int pass = 0; pass < 4; ++pass) {
    RunPass(*run.state, *run.console);
    SCOPED_TRACE(pass);
    EXPECT_EQ(run.Text(1, 1, 9), "\xC9\xCDNORAD\xCD\xCD");
    for (int column = 3; column <= 7; ++column) {
      EXPECT_EQ(run.console->Grid().at(1, column).foreground, 15);
      EXPECT_EQ(run.console->Grid().at(1, column).background, run.state->backColour);
    }
  }
  // The clock where it always is.
  EXPECT_EQ(run.Text(1, 30, 48), std::string(run.console->ClockText()));
}

TEST(OwnScreenTest, ALongTitleEndsTwoCellsBeforeTheClock) {
  const std::string title(60, 'T');
  {
    Take run({"--title", title});
    RunPass(*run.state, *run.console);
    RunPass(*run.state, *run.console);
    EXPECT_EQ(run.Text(1, 3, 27), std::string(25, 'T'));
    EXPECT_EQ(run.Text(1, 28, 29), "\xCD\xCD");
  }
  // On a narrower screen the clock is further left and the title shorter;
  // on a wider one longer.
  for (const auto& [columns, room] : {std::pair{40, 5}, std::pair{41, 5}, std::pair{120, 45}}) {
    SCOPED_TRACE(columns);
    Take run({"--title", title, "--fit"}, ScreenSize{columns, 25});
    RunPass(*run.state, *run.console);
    EXPECT_EQ(TitleRoom(columns), room);
    EXPECT_EQ(run.Text(1, 3, 2 + room), std::string(static_cast<std::size_t>(room), 'T'));
    EXPECT_NE(run.console->CharAt(1, 3 + room), 'T');
  }
}

// A title in characters that code page 437 has shows as their codes.
TEST(OwnScreenTest, ATitleInUtf8ShowsInTheScreensCodes) {
  Take run(
      {"--title=R\xC3\xA9"
       "acteur \xE2\x96\x88 \xCE\xB1"});
  RunPass(*run.state, *run.console);
  EXPECT_EQ(run.Text(1, 3, 14),
            "R\x82"
            "acteur \xDB \xE0");
}

// The film set's take: the clock from a set time and date, counting the
// seconds since start-up as they pass.
TEST(OwnScreenTest, ASetClockStartsWhereItIsSetAndCountsOn) {
  Take run({"--clock=23:59:58", "--date=12-31-1999", "--seed=42"});
  run.device->AdvanceUptimeEachRead(0.1);
  std::vector<std::string> clocks;
  for (int pass = 0; pass < 30; ++pass) {
    RunPass(*run.state, *run.console);
    clocks.push_back(run.Text(1, 30, 48));
  }
  EXPECT_EQ(clocks.front(), "12-31-1999 23:59:58");
  // Reads 23 to 27: the uptime is 2.3 to 2.7 s.
  for (int pass = 22; pass <= 26; ++pass) EXPECT_EQ(clocks[static_cast<std::size_t>(pass)], "01-01-2000 00:00:00");
}

// Two takes with the same seed, clock and date, started at other times of
// day and after other uptimes, show the same screen outside the clock at the
// same pass, with the same clock.
TEST(OwnScreenTest, TwoTakesApartGiveTheSameScreen) {
  std::vector<std::unique_ptr<Take>> takes;
  const ClockReading starts[] = {{2027, 1, 3, 9, 15, 2, 31}, {2027, 3, 14, 21, 40, 55, 3}};
  const double uptimes[] = {0.02, 3600.7};
  for (int take = 0; take < 2; ++take) {
    takes.push_back(std::make_unique<Take>(std::vector<std::string_view>{}));
    Take& run = *takes.back();
    run.device->SetClock(starts[take]);
    run.device->SetUptime(uptimes[take]);
    run.device->AdvanceUptimeEachRead(0.001);
    const CommandLine line = ReadCommandLine({"--seed=42", "--clock=23:59:50", "--date=11-05-1995", "--title=NORAD"});
    *run.state = ProgramState{};
    StartUp(line.options, *run.state, *run.console);
    for (int pass = 0; pass < 20000; ++pass) RunPass(*run.state, *run.console);
  }
  const ScreenGrid& first = takes[0]->console->Grid();
  const ScreenGrid& second = takes[1]->console->Grid();
  ASSERT_EQ(first.CellCount(), second.CellCount());
  for (int row = 1; row <= first.rows; ++row) {
    for (int column = 1; column <= first.columns; ++column) {
      EXPECT_TRUE(first.at(row, column) == second.at(row, column)) << row << ", " << column;
    }
  }
  // 20,000 reads of a thousandth of a second each.
  EXPECT_EQ(takes[0]->Text(1, 30, 48), "11-06-1995 00:00:10");
}

}  // namespace
}  // namespace whirligo
