#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/option_words.h"
#include "web/address_options.h"

namespace whirligo {
namespace {

struct WordsCase {
  const char* query;
  std::vector<std::string> words;
};

TEST(AddressWordsTest, ParametersBecomeOptionWordsAndTheModeATailWord) {
  const WordsCase cases[] = {
      {"", {"--"}},
      {"?", {"--"}},
      {"?mode=43&speed=2&fit", {"--speed=2", "--fit", "--", "43"}},
      {"seed=7", {"--seed=7", "--"}},
      {"?&&fit&", {"--fit", "--"}},
      {"?mode=43&mode=50", {"--", "50"}},
      {"?MODE=50", {"--", "50"}},
      {"?speed=%32&palette=P%43", {"--speed=2", "--palette=PC", "--"}},
      {"?a+b=c+d", {"--a b=c d", "--"}},
      {"?x=%zz&y=%4", {"--x=%zz", "--y=%4", "--"}},
      {"?seed=", {"--seed=", "--"}},
      {"?exit-after=1=2", {"--exit-after=1=2", "--"}},
  };
  for (const WordsCase& c : cases) EXPECT_EQ(AddressWords(c.query), c.words) << c.query;
}

TEST(ReadAddressTest, EveryOptionOfTheAddress) {
  const CommandLine line = ReadAddress("?mode=43&fit&speed=2&seed=7&screensaver&exit-after=60&palette=pc");
  ASSERT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.screenLines, 43);
  EXPECT_TRUE(line.options.fit);
  EXPECT_DOUBLE_EQ(line.options.speed, 2.0);
  ASSERT_TRUE(line.options.seed.has_value());
  EXPECT_EQ(*line.options.seed, 7u);
  EXPECT_TRUE(line.options.screensaver);
  EXPECT_DOUBLE_EQ(line.options.exitAfter, 60.0);
  EXPECT_EQ(line.options.palette, Palette::kPc);
  EXPECT_FALSE(line.options.help);
}

TEST(ReadAddressTest, NoQueryIsTheDefaultDisplay) {
  const CommandLine line = ReadAddress("");
  ASSERT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.screenLines, 25);
  EXPECT_FALSE(line.options.help);
  EXPECT_FALSE(line.options.fit);
  EXPECT_DOUBLE_EQ(line.options.speed, 1.0);
}

TEST(ReadAddressTest, AValueSelectsNoRowsAndTakesNoOtherOptionsValue) {
  // A 50 in a value is no row count, and the mode's word after "--" is never
  // taken as the value of an option word left without one.
  EXPECT_EQ(ReadAddress("?exit-after=50").options.screenLines, 25);
  const CommandLine seedless = ReadAddress("?seed&mode=43");
  EXPECT_EQ(seedless.refusal, ReadCommandLine({"--seed"}).refusal);
  EXPECT_NE(seedless.refusal, "");
}

TEST(ReadAddressTest, HelpAndVersion) {
  EXPECT_TRUE(ReadAddress("?help").options.help);
  EXPECT_TRUE(ReadAddress("?help").options.listOptions);
  EXPECT_TRUE(ReadAddress("?version").options.version);
}

TEST(ReadAddressTest, RefusalsAreTheCommandLinesOwn) {
  const std::pair<const char*, std::vector<std::string_view>> cases[] = {
      {"?speed=20", {"--speed=20"}},
      {"?speed=abc", {"--speed=abc"}},
      {"?seed=-1", {"--seed=-1"}},
      {"?fullscreen", {"--fullscreen"}},
      {"?fit=1", {"--fit=1"}},
      {"?palette=vga", {"--palette=vga"}},
      {"?exit-after=0", {"--exit-after=0"}},
      {"?speed", {"--speed"}},
  };
  for (const auto& [query, words] : cases) {
    const CommandLine line = ReadAddress(query);
    EXPECT_NE(line.refusal, "") << query;
    EXPECT_EQ(line.refusal, ReadCommandLine(words).refusal) << query;
  }
}

TEST(ReadAddressTest, AModeOtherThan25_43Or50IsRefusedByName) {
  for (const char* query : {"?mode=44", "?mode=143", "?mode=", "?mode", "?mode=43&mode=x"}) {
    const CommandLine line = ReadAddress(query);
    EXPECT_NE(line.refusal.find("the mode is 25, 43 or 50"), std::string::npos) << query << ": " << line.refusal;
  }
  EXPECT_NE(ReadAddress("?mode=44").refusal.find("'44'"), std::string::npos);
  EXPECT_EQ(ReadAddress("?mode=25").refusal, "");
}

TEST(ReadAddressTest, RefusalsShowOutsideTextEscaped) {
  const std::string refusal = ReadAddress("?palette=%1b[2J%0a").refusal;
  EXPECT_NE(refusal.find("\\x1b[2J\\x0a"), std::string::npos) << refusal;
  EXPECT_EQ(refusal.find('\x1b'), std::string::npos);
  EXPECT_EQ(refusal.find('\n'), std::string::npos);
  const std::string mode = ReadAddress("?mode=%1b").refusal;
  EXPECT_NE(mode.find("'\\x1b'"), std::string::npos) << mode;
}

}  // namespace
}  // namespace whirligo
