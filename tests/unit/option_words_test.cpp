#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/option_words.h"

namespace whirligo {
namespace {

CommandLine Read(const std::vector<std::string_view>& words) { return ReadCommandLine(words); }

std::string Shown(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::string_view word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  return '"' + text + '"';
}

TEST(OptionWordsTest, NoOptionWordsGiveTheDefaults) {
  const CommandLine line = Read({});
  EXPECT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.screenLines, 25);
  EXPECT_FALSE(line.options.help);
  EXPECT_FALSE(line.options.listOptions);
  EXPECT_FALSE(line.options.version);
  EXPECT_EQ(line.options.speed, 1.0);
  EXPECT_FALSE(line.options.screensaver);
  EXPECT_EQ(line.options.exitAfter, 0.0);
  EXPECT_FALSE(line.options.seed.has_value());
  EXPECT_FALSE(line.options.fit);
  EXPECT_EQ(line.options.palette, Palette::kPc);
}

TEST(OptionWordsTest, NumbersAtTheirBoundsGluedOrAsTheNextWord) {
  const struct {
    std::vector<std::string_view> words;
    double speed;
    double exitAfter;
    std::optional<std::uint32_t> seed;
  } cases[] = {
      {{"--speed=0.1"}, 0.1, 0.0, std::nullopt},
      {{"--speed", "10"}, 10.0, 0.0, std::nullopt},
      {{"--speed=10.0"}, 10.0, 0.0, std::nullopt},
      {{"--speed=9.999999999999999999999"}, 10.0, 0.0, std::nullopt},  // within, though it reads as 10
      {{"--speed=0.100000000000000000001"}, 0.1, 0.0, std::nullopt},
      {{"--speed=.5"}, 0.5, 0.0, std::nullopt},
      {{"--speed", "2."}, 2.0, 0.0, std::nullopt},
      {{"--speed=0003.25"}, 3.25, 0.0, std::nullopt},
      {{"--exit-after=0.001"}, 1.0, 0.001, std::nullopt},
      {{"--exit-after", "86400"}, 1.0, 86400.0, std::nullopt},
      {{"--seed=0"}, 1.0, 0.0, 0u},
      {{"--seed", "4294967295"}, 1.0, 0.0, 4294967295u},
      {{"--seed=00000000000000000000042"}, 1.0, 0.0, 42u},
      {{"--speed=4", "--exit-after=2.5", "--seed", "7"}, 4.0, 2.5, 7u},
      {{"--speed=2", "--speed=3"}, 3.0, 0.0, std::nullopt},  // the last one counts
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = Read(c.words);
    ASSERT_EQ(line.refusal, "");
    EXPECT_DOUBLE_EQ(line.options.speed, c.speed);
    EXPECT_DOUBLE_EQ(line.options.exitAfter, c.exitAfter);
    EXPECT_EQ(line.options.seed, c.seed);
    EXPECT_EQ(line.options.screenLines, 25);
  }
}

TEST(OptionWordsTest, FlagsPaletteAndTheCaseOfNames) {
  const struct {
    std::vector<std::string_view> words;
    bool screensaver;
    bool fit;
    Palette palette;
  } cases[] = {
      {{"--screensaver"}, true, false, Palette::kPc},
      {{"--fit"}, false, true, Palette::kPc},
      {{"--palette=terminal"}, false, false, Palette::kTerminal},
      {{"--palette", "pc"}, false, false, Palette::kPc},
      {{"--palette=terminal", "--palette=pc"}, false, false, Palette::kPc},
      {{"--palette=mono"}, false, false, Palette::kMono},
      {{"--palette", "Mono", "--fit"}, false, true, Palette::kMono},
      {{"--palette=green"}, false, false, Palette::kGreen},
      {{"--palette", "AMBER"}, false, false, Palette::kAmber},
      // Names and the palette's values are case-blind, as the tail is.
      {{"--SCREENSAVER", "--Fit", "--PALETTE=Terminal"}, true, true, Palette::kTerminal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = Read(c.words);
    ASSERT_EQ(line.refusal, "");
    EXPECT_EQ(line.options.screensaver, c.screensaver);
    EXPECT_EQ(line.options.fit, c.fit);
    EXPECT_EQ(line.options.palette, c.palette);
  }
  EXPECT_EQ(Read({"--SPEED=2.5"}).options.speed, 2.5);
  EXPECT_EQ(Read({"--Seed", "9"}).options.seed, 9u);
}

TEST(OptionWordsTest, OptionWordsAndValuesAreTakenOutBeforeTheTailIsSearched) {
  const struct {
    std::vector<std::string_view> words;
    int lines;
    bool help;
    bool listOptions;
    bool version;
  } cases[] = {
      {{"--seed=43"}, 25, false, false, false},
      {{"--seed", "43"}, 25, false, false, false},
      {{"--exit-after", "50"}, 25, false, false, false},
      {{"--exit-after=50", "43"}, 43, false, false, false},
      {{"--seed=50", "143"}, 43, false, false, false},
      {{"--speed", "5", "0", "50"}, 50, false, false, false},  // "5 0" is no 50
      {{"4", "--fit", "3"}, 25, false, false, false},          // nor is "4 3"
      {{"/?", "--speed=2"}, 25, true, false, false},
      {{"--seed", "50", "-?"}, 25, true, false, false},
      {{"50", "?", "--screensaver"}, 50, true, false, false},
      {{"--help"}, 25, true, true, false},
      {{"43", "--HELP"}, 43, true, true, false},
      {{"-h"}, 25, true, true, false},
      {{"-H", "50"}, 50, true, true, false},
      {{"?", "--help"}, 25, true, true, false},
      {{"--version"}, 25, false, false, true},
      {{"--Version", "50"}, 50, false, false, true},
      {{"--version", "?"}, 25, true, false, false},
      {{"--version", "--help"}, 25, true, true, false},
      // A word that only holds an option word is no option word; the tail's
      // words -H, --HELP and --VERSION count as they always have.
      {{"x --help"}, 25, true, true, false},
      {{"x --version"}, 25, false, false, true},
      {{"\xff--version"}, 25, false, false, false},
      // "--" ends the option words: what follows is tail.
      {{"--", "--sped", "50"}, 50, false, false, false},
      {{"--", "--help"}, 25, true, true, false},
      {{"--", "--seed=43"}, 43, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = Read(c.words);
    ASSERT_EQ(line.refusal, "");
    EXPECT_EQ(line.options.screenLines, c.lines);
    EXPECT_EQ(line.options.help, c.help);
    EXPECT_EQ(line.options.listOptions, c.listOptions);
    EXPECT_EQ(line.options.version, c.version);
  }
}

TEST(OptionWordsTest, RefusalsNameTheWordAndPointToTheHelp) {
  const struct {
    std::vector<std::string_view> words;
    std::string refusal;
  } cases[] = {
      {{"--sped", "5"}, "whirligo: unknown option word '--sped'; see whirligo --help"},
      {{"--sped=5"}, "whirligo: unknown option word '--sped=5'; see whirligo --help"},
      {{"--?"}, "whirligo: unknown option word '--?'; see whirligo --help"},
      {{"--43"}, "whirligo: unknown option word '--43'; see whirligo --help"},
      {{"---speed=2"}, "whirligo: unknown option word '---speed=2'; see whirligo --help"},
      {{"--speed"}, "whirligo: option word '--speed' needs a value; see whirligo --help"},
      {{"--speed="}, "whirligo: option word '--speed=' needs a value; see whirligo --help"},
      {{"--seed", ""}, "whirligo: option word '--seed' needs a value; see whirligo --help"},
      {{"--seed", "--fit"}, "whirligo: option word '--seed' needs a value; see whirligo --help"},
      {{"--fit=1"}, "whirligo: option word '--fit=1' takes no value; see whirligo --help"},
      {{"--help="}, "whirligo: option word '--help=' takes no value; see whirligo --help"},
      {{"--speed=abc"},
       "whirligo: option word '--speed=abc': the speed is a number from 0.1 to 10; see whirligo --help"},
      {{"--speed", "11"},
       "whirligo: option word '--speed 11': the speed is a number from 0.1 to 10; see whirligo --help"},
      {{"--exit-after=0"},
       "whirligo: option word '--exit-after=0': the time is a number of seconds above 0; see whirligo --help"},
      {{"--seed=-1"},
       "whirligo: option word '--seed=-1': the seed is a whole number from 0 to 4294967295; see whirligo --help"},
      {{"--palette=vga"},
       "whirligo: option word '--palette=vga': the palette is pc, terminal, mono, green or amber; see whirligo --help"},
      {{"--kinds=shade,nope"},
       "whirligo: option word '--kinds=shade,nope': the kinds are a comma list of bars, percent, hexdump, shade, "
       "snake, bouncer and progress, each at most once; see whirligo --help"},
      // Bytes that could steer a terminal come out escaped.
      {{"--\x1b]0;owned\x07"}, "whirligo: unknown option word '--\\x1b]0;owned\\x07'; see whirligo --help"},
      {{"--speed",
        "1\x9b"
        "2J"},
       "whirligo: option word '--speed 1\\x9b2J': the speed is a number from 0.1 to 10; see whirligo --help"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    EXPECT_EQ(Read(c.words).refusal, c.refusal);
  }
}

TEST(OptionWordsTest, KindsAreACaseBlindListOfTheSevenNames) {
  const struct {
    std::string_view words;
    KindSet kinds;
  } cases[] = {
      {"--kinds=bars", KindBit(PanelKind::Bars)},
      {"--kinds=HexDump,bars", KindBit(PanelKind::Bars) | KindBit(PanelKind::HexDump)},
      {"--KINDS=PERCENT,Shade,snake",
       KindBit(PanelKind::Percent) | KindBit(PanelKind::Shade) | KindBit(PanelKind::Snake)},
      {"--kinds=bouncer,progress", KindBit(PanelKind::Bouncer) | KindBit(PanelKind::Progress)},
      {"--kinds=bars,percent,hexdump,shade,snake,bouncer,progress", kEveryKind},
  };
  EXPECT_EQ(Read({}).options.kinds, kEveryKind);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const CommandLine line = Read({c.words});
    ASSERT_EQ(line.refusal, "");
    EXPECT_EQ(line.options.kinds, c.kinds);
  }
}

// A title of 256 characters, one more than a title may have.
const std::string kLongTitle(256, 'x');

TEST(OptionWordsTest, TitleClockAndDate) {
  const CommandLine line =
      Read({"--title=NORAD \xE2\x96\x88", "--clock", "23:59:50", "--date=11-05-1995", "--words=script.txt"});
  ASSERT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.title, "NORAD \xDB");
  EXPECT_EQ(line.options.clock, (TimeOfDay{23, 59, 50}));
  EXPECT_EQ(line.options.date, (CalendarDate{1995, 11, 5}));
  EXPECT_EQ(line.options.wordsFile, "script.txt");  // read by ReadOptions
  EXPECT_EQ(Read({"--title", std::string(255, 'x')}).options.title.size(), 255u);
  EXPECT_EQ(Read({}).options.title, "");
  EXPECT_FALSE(Read({}).options.clock.has_value());
  EXPECT_FALSE(Read({}).options.date.has_value());
  EXPECT_EQ(Read({"--title=a\x1b"
                  "b"})
                .refusal,
            "whirligo: option word '--title=a\\x1bb': the title is text without control characters, of at most 255 "
            "characters that code page 437 has; see whirligo --help");
}

TEST(OptionWordsTest, ValuesOutOfRangeOrMalformedAreRefused) {
  const std::vector<std::vector<std::string_view>> refused = {
      {"--speed=0.09999"},
      {"--speed=10.0001"},
      {"--speed=0"},
      {"--speed=nan"},
      {"--speed=inf"},
      {"--speed=1e1"},
      {"--speed=-2"},
      {"--speed=+2"},
      {"--speed=2,5"},
      {"--speed=1.2.3"},
      {"--speed=."},
      {"--speed= 2"},
      {"--speed=2 "},
      {"--speed=0x2"},
      {"--exit-after=0.0"},
      {"--exit-after=-1"},
      {"--exit-after=1s"},
      {"--exit-after=.0"},
      {"--seed=4294967296"},
      {"--seed=99999999999999999999999"},
      {"--seed=1.0"},
      {"--seed=+1"},
      {"--seed=0x10"},
      {"--seed= 1"},
      {"--palette="},
      {"--palette=pcx"},
      {"--palette", "terminal2"},
      {"--scale=0"},
      {"--scale=17"},
      {"--scale=1.0"},
      {"--scale="},
      {"--scale=-1"},
      {"--background=00ff0"},
      {"--background=00ff000"},
      {"--background=#00ff00"},
      {"--background=gg0000"},
      {"--background=green"},
      {"--background= 00ff00"},
      {"--background="},
      {"--kinds="},
      {"--kinds=,"},
      {"--kinds=bars,"},
      {"--kinds=,bars"},
      {"--kinds=bars,,shade"},
      {"--kinds=bars,BARS"},
      {"--kinds=hex"},
      {"--kinds=bars shade"},
      {"--kinds= bars"},
      {"--kinds=hexdump,percent,bars,shade,snake,bouncer,progress,bars"},
      // Beyond a bound by less than a double can tell.
      {"--speed=10.000000000000000001"},
      {"--speed=0.099999999999999999999"},
      // Later words are read too: a refusal wins over help and version.
      {"--help", "--sped"},
      {"--version", "--seed=x"},
      {"?", "--fit=no"},
  };
  for (const auto& words : refused) {
    SCOPED_TRACE(Shown(words));
    const std::string refusal = Read(words).refusal;
    EXPECT_TRUE(refusal.starts_with("whirligo: ")) << refusal;
    EXPECT_TRUE(refusal.ends_with("; see whirligo --help")) << refusal;
    EXPECT_EQ(refusal.find('\n'), std::string::npos);
  }
}

// The pixel editions' words: a whole scale from 1 to 16, a background of six
// hexadecimal digits of either case or transparent; black and the window's
// choice by default.
TEST(OptionWordsTest, ScaleAndBackground) {
  const struct {
    std::vector<std::string_view> words;
    int scale;
    std::int32_t background;
  } cases[] = {
      {{}, 0, 0x000000},
      {{"--scale=1"}, 1, 0x000000},
      {{"--scale", "16"}, 16, 0x000000},
      {{"--scale=02"}, 2, 0x000000},
      {{"--background=00ff00"}, 0, 0x00ff00},
      {{"--background=FfA0c3"}, 0, 0xffa0c3},
      {{"--background=transparent", "--scale=3"}, 3, kTransparentBackground},
      {{"--BACKGROUND=Transparent"}, 0, kTransparentBackground},
      {{"--background=transparent", "--background=123456"}, 0, 0x123456},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Shown(c.words));
    const CommandLine line = ReadCommandLine(c.words, Edition::kWindow);
    ASSERT_EQ(line.refusal, "");
    EXPECT_EQ(line.options.scale, c.scale);
    EXPECT_EQ(line.options.background, c.background);
  }
}

TEST(OptionWordsTest, ArgvSkipsTheProgramName) {
  const char* argv[] = {"--sped", "--seed=43", "50"};
  const CommandLine line = ReadCommandLine(3, argv);
  EXPECT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.seed, 43u);
  EXPECT_EQ(line.options.screenLines, 50);
}

}  // namespace
}  // namespace whirligo
