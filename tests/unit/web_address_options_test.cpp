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
  EXPECT_EQ(ReadAddress("?seed&mode=43").refusal, "whirligo: address word 'seed' needs a value; see ?help");
}

// What the screen says, in address words as on the command line.
TEST(ReadAddressTest, KindsPhosphorsAndAQuietExit) {
  const CommandLine line = ReadAddress("?kinds=Bars%2Chexdump&palette=amber&quiet-exit");
  ASSERT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.kinds, KindBit(PanelKind::Bars) | KindBit(PanelKind::HexDump));
  EXPECT_EQ(line.options.palette, Palette::kAmber);
  EXPECT_TRUE(line.options.quietExit);
  EXPECT_EQ(ReadAddress("?palette=GREEN").options.palette, Palette::kGreen);
}

// The kiosk controls: a turned picture, and a kiosk, which contradicts the
// screensaver in either order.
TEST(ReadAddressTest, RotateAndKiosk) {
  for (const int degrees : {0, 90, 180, 270}) {
    const CommandLine line = ReadAddress("?rotate=" + std::to_string(degrees));
    ASSERT_EQ(line.refusal, "") << degrees;
    EXPECT_EQ(line.options.rotate, degrees);
  }
  EXPECT_EQ(ReadAddress("").options.rotate, 0);
  const CommandLine kiosk = ReadAddress("?kiosk&fit");
  ASSERT_EQ(kiosk.refusal, "");
  EXPECT_TRUE(kiosk.options.kiosk);
  EXPECT_FALSE(ReadAddress("").options.kiosk);
  for (const char* query : {"?rotate=45", "?rotate=360", "?rotate=-90", "?rotate=90.0"}) {
    EXPECT_EQ(ReadAddress(query).refusal, std::string("whirligo: address word '") + (query + 1) +
                                              "': the turn is 0, 90, 180 or 270 degrees; see ?help");
  }
  const std::string contradiction =
      "whirligo: address word 'kiosk' contradicts 'screensaver': no key or tap ends a kiosk's display; see ?help";
  EXPECT_EQ(ReadAddress("?kiosk&screensaver").refusal, contradiction);
  EXPECT_EQ(ReadAddress("?screensaver&kiosk").refusal, contradiction);
}

TEST(ReadAddressTest, HelpAndVersion) {
  EXPECT_TRUE(ReadAddress("?help").options.help);
  EXPECT_TRUE(ReadAddress("?help").options.listOptions);
  EXPECT_TRUE(ReadAddress("?version").options.version);
}

TEST(ReadAddressTest, RefusalsNameTheAddressWordsAndPointToItsHelp) {
  const std::pair<const char*, const char*> cases[] = {
      {"?speed=20", "whirligo: address word 'speed=20': the speed is a number from 0.1 to 10; see ?help"},
      {"?speed=abc", "whirligo: address word 'speed=abc': the speed is a number from 0.1 to 10; see ?help"},
      {"?seed=-1", "whirligo: address word 'seed=-1': the seed is a whole number from 0 to 4294967295; see ?help"},
      {"?volume", "whirligo: unknown address word 'volume'; see ?help"},
      {"?fit=1", "whirligo: address word 'fit=1' takes no value; see ?help"},
      {"?palette=vga",
       "whirligo: address word 'palette=vga': the palette is pc, terminal, mono, green or amber; see ?help"},
      {"?exit-after=0", "whirligo: address word 'exit-after=0': the time is a number of seconds above 0; see ?help"},
      {"?speed", "whirligo: address word 'speed' needs a value; see ?help"},
      {"?mode=44", "whirligo: address word 'mode=44': the mode is 25, 43 or 50; see ?help"},
      {"?mode", "whirligo: address word 'mode=': the mode is 25, 43 or 50; see ?help"},
      {"?mode=43&mode=x", "whirligo: address word 'mode=x': the mode is 25, 43 or 50; see ?help"},
      {"?palette=%1b[2J%0a",
       "whirligo: address word 'palette=\\x1b[2J\\x0a': the palette is pc, terminal, mono, green or amber; see ?help"},
      {"?mode=%1b", "whirligo: address word 'mode=\\x1b': the mode is 25, 43 or 50; see ?help"},
      {"?kinds=shade,nope",
       "whirligo: address word 'kinds=shade,nope': the kinds are a comma list of bars, percent, hexdump, shade, "
       "snake, bouncer and progress, each at most once; see ?help"},
      {"?quiet-exit=1", "whirligo: address word 'quiet-exit=1' takes no value; see ?help"},
  };
  for (const auto& [query, refusal] : cases) EXPECT_EQ(ReadAddress(query).refusal, refusal) << query;
  EXPECT_EQ(ReadAddress("?mode=25").refusal, "");
}

// However long the value, the word is shown cut after its 60th character
// (a character of UTF-8 kept whole), then an ellipsis; escapes come after
// the cut, so none is cut in half.
TEST(ReadAddressTest, ALongWordIsCutShortWithAnEllipsis) {
  const auto times = [](int n, const std::string& text) {
    std::string out;
    for (int i = 0; i < n; ++i) out += text;
    return out;
  };
  const std::string why = ": the palette is pc, terminal, mono, green or amber; see ?help";
  const struct {
    std::string query;
    std::string refusal;
  } cases[] = {
      {"?speed=" + times(10000, "9"),
       "whirligo: address word 'speed=" + times(54, "9") + "\u2026': the speed is a number from 0.1 to 10; see ?help"},
      {"?palette=" + times(52, "x"), "whirligo: address word 'palette=" + times(52, "x") + "'" + why},
      {"?palette=" + times(53, "x"), "whirligo: address word 'palette=" + times(52, "x") + "\u2026'" + why},
      {"?palette=" + times(100, "%C3%A9"), "whirligo: address word 'palette=" + times(52, "\u00e9") + "\u2026'" + why},
      {"?palette=" + times(100, "%1b"), "whirligo: address word 'palette=" + times(52, "\\x1b") + "\u2026'" + why},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAddress(c.query).refusal, c.refusal) << c.query.substr(0, 40);
}

}  // namespace
}  // namespace whirligo
