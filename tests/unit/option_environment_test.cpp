#include "app/option_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace whirligo {
namespace {

TEST(OptionEnvironmentTest, TheTextIsSplitAtBlanksAlone) {
  using Words = std::vector<std::string>;
  EXPECT_EQ(SplitOptionWords(""), Words{});
  EXPECT_EQ(SplitOptionWords(" \t\n "), Words{});
  EXPECT_EQ(SplitOptionWords("--fit"), Words{"--fit"});
  EXPECT_EQ(SplitOptionWords("  --fit\t--speed 2\r\n"), (Words{"--fit", "--speed", "2"}));
  // Quotes, escapes, patterns and expansions are bytes like any other.
  EXPECT_EQ(SplitOptionWords("--seed=\"1 2\" --x=$(id) *"), (Words{"--seed=\"1", "2\"", "--x=$(id)", "*"}));
  EXPECT_EQ(SplitOptionWords("a\\ b"), (Words{"a\\", "b"}));
}

CommandLine Options(const char* kept, const char* noColor, std::vector<std::string_view> arguments = {}) {
  return ReadOptions(kept, noColor, arguments);
}

TEST(OptionEnvironmentTest, KeptWordsComeBeforeTheCommandLine) {
  // No variables: the command line alone.
  CommandLine line = Options(nullptr, nullptr, {"50", "--speed=2"});
  ASSERT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.screenLines, 50);
  EXPECT_EQ(line.options.speed, 2.0);
  EXPECT_EQ(line.options.palette, Palette::kPc);

  line = Options("--fit --speed 3 --seed=7", nullptr, {"43"});
  ASSERT_EQ(line.refusal, "");
  EXPECT_TRUE(line.options.fit);
  EXPECT_EQ(line.options.speed, 3.0);
  EXPECT_EQ(line.options.seed, 7u);
  EXPECT_EQ(line.options.screenLines, 43);

  // The command line wins, and a kept word never takes its value from it.
  line = Options("--speed=3 --palette=terminal", nullptr, {"--speed", "0.5"});
  ASSERT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.speed, 0.5);
  EXPECT_EQ(line.options.palette, Palette::kTerminal);
  // --help kept is --help given.
  EXPECT_TRUE(Options("--help", nullptr).options.listOptions);
}

TEST(OptionEnvironmentTest, NoColorIsMonoUnlessAPaletteWordIsGiven) {
  EXPECT_EQ(Options(nullptr, "1").options.palette, Palette::kMono);
  EXPECT_EQ(Options(nullptr, "anything").options.palette, Palette::kMono);
  EXPECT_EQ(Options(nullptr, "").options.palette, Palette::kPc);  // set but empty: as if not set
  EXPECT_EQ(Options(nullptr, "1", {"--palette=pc"}).options.palette, Palette::kPc);
  EXPECT_EQ(Options("--palette=terminal", "1").options.palette, Palette::kTerminal);
  EXPECT_EQ(Options("--palette=terminal", "1", {"--palette", "PC"}).options.palette, Palette::kPc);
  // NO_COLOR is no word of the line: nothing of it reaches the tail.
  const CommandLine line = Options(nullptr, "1", {"--", "--palette=pc"});
  EXPECT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.palette, Palette::kMono);
}

TEST(OptionEnvironmentTest, ABadKeptWordRefusesTheRunNamingTheVariable) {
  const struct {
    const char* kept;
    std::vector<std::string_view> arguments;
    const char* refusal;
  } cases[] = {
      {"--bogus", {}, "whirligo: WHIRLIGO_OPTIONS: unknown option word '--bogus'; see whirligo --help"},
      {"--fit --speed", {"2"}, "whirligo: WHIRLIGO_OPTIONS: option word '--speed' needs a value; see whirligo --help"},
      {"--speed=99",
       {"--help"},
       "whirligo: WHIRLIGO_OPTIONS: option word '--speed=99': the speed is a number from 0.1 to 10; see whirligo "
       "--help"},
      {"--fit=yes", {}, "whirligo: WHIRLIGO_OPTIONS: option word '--fit=yes' takes no value; see whirligo --help"},
      {"50", {}, "whirligo: WHIRLIGO_OPTIONS: '50' is no option word; see whirligo --help"},
      {"--fit ?", {}, "whirligo: WHIRLIGO_OPTIONS: '?' is no option word; see whirligo --help"},
      {"--fit -- --seed=1", {}, "whirligo: WHIRLIGO_OPTIONS: '--' is no option word; see whirligo --help"},
      {"\x1b]0;x\x07", {}, "whirligo: WHIRLIGO_OPTIONS: '\\x1b]0;x\\x07' is no option word; see whirligo --help"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    EXPECT_EQ(ReadOptions(c.kept, nullptr, c.arguments).refusal, c.refusal);
  }
  // A bad word of the command line is named as ever, the kept ones being good.
  EXPECT_EQ(Options("--fit", nullptr, {"--sped"}).refusal,
            "whirligo: unknown option word '--sped'; see whirligo --help");
}

}  // namespace
}  // namespace whirligo
