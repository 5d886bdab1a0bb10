// The whole program headless over the scripted device: a fixed seed, keys at
// fixed passes and a million passes on 80 x 25 leave one grid, cell for
// cell. The hash below was taken from a run of the program as it stood; a
// change that is meant to keep the behaviour must leave it as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/option_environment.h"
#include "app/option_words.h"
#include "panels/word_lists.h"
#include "app/main_loop.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "tests/support/scripted_device.h"

namespace whirligo {
namespace {

// FNV-1a over every shown cell's code, foreground and background, then the
// cursor.
std::uint64_t GridHash(const TextConsole& console) {
  std::uint64_t hash = 14695981039346656037ull;
  const auto add = [&hash](unsigned value) {
    hash ^= value & 0xFFu;
    hash *= 1099511628211ull;
  };
  const ScreenGrid& grid = console.Grid();
  add(static_cast<unsigned>(grid.columns));
  add(static_cast<unsigned>(grid.rows));
  for (int i = 0; i < grid.CellCount(); ++i) {
    const Cell& cell = grid.cells[static_cast<std::size_t>(i)];
    add(cell.code);
    add(cell.foreground);
    add(cell.background);
  }
  add(static_cast<unsigned>(console.CursorRow()));
  add(static_cast<unsigned>(console.CursorColumn()));
  return hash;
}

void RunAMillionPasses(StartOptions options) {
  ScriptedDevice device;
  TextConsole console{device};
  ProgramState state;
  options.seed = 20261223;
  StartUp(options, state, console);

  // Space lays out anew, Enter refills a panel, A switches AutoChange off
  // and on again, V shows the version.
  const std::map<long, std::string> keys = {
      {10, " "},     {500, "\r"},    {1000, "a"},    {1001, "\r"},   {5000, " "},
      {20000, "A"},  {20001, "\r"},  {50000, "v"},   {100000, "\r"}, {250000, " "},
      {400000, "a"}, {600000, "\r"}, {600001, "\r"}, {750000, "a"},  {999990, " "},
  };
  constexpr long kPasses = 1000000;
  for (long pass = 0; pass < kPasses; ++pass) {
    if (const auto key = keys.find(pass); key != keys.end()) device.QueueKey(key->second);
    RunPass(state, console);
    ASSERT_TRUE(state.running);
  }
  EXPECT_EQ(GridHash(console), 14347173345974890073ull);
}

// Option words that name what the run shows as it is by default leave the
// run as it is.
TEST(WholeRunTest, AMillionPassesWithKeysLeaveTheRecordedGrid) {
  // The built-in word data written out as a file of words.
  const std::string wordsFile = ::testing::TempDir() + "whole_run_words.txt";
  {
    std::ofstream out(wordsFile, std::ios::binary);
    out << kWordData;
  }
  const std::string wordsWord = "--words=" + wordsFile;
  const std::vector<std::string_view> lines[] = {
      {},
      {"--kinds=bars,percent,hexdump,shade,snake,bouncer,progress"},
      {"--kinds", "Progress,BOUNCER,snake,shade,HexDump,percent,bars"},
      {wordsWord},
  };
  for (const std::vector<std::string_view>& words : lines) {
    const CommandLine line = ReadOptions(nullptr, nullptr, words);
    ASSERT_EQ(line.refusal, "");
    SCOPED_TRACE(words.empty() ? "no option words" : std::string(words.back()));
    RunAMillionPasses(line.options);
  }
}

}  // namespace
}  // namespace whirligo
