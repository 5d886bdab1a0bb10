#include "console/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace whirligo {
namespace {

TEST(TerminalColours, PcColoursMapToTheirAnsiNumbers) {
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(AnsiColour(pc), expected[pc]) << pc;
}

TEST(TerminalColours, TheModeFollowsWhatTheTerminalOffers) {
  EXPECT_EQ(ChooseColourMode(true, 256, 32767), ColourMode::kBright);  // tmux-256color
  EXPECT_EQ(ChooseColourMode(true, 16, 256), ColourMode::kBright);
  EXPECT_EQ(ChooseColourMode(true, 8, 64), ColourMode::kBoldInPairZero);  // screen
  EXPECT_EQ(ChooseColourMode(true, 8, 256), ColourMode::kBold);
  EXPECT_EQ(ChooseColourMode(false, 0, 0), ColourMode::kNone);
}

// Every foreground and background shows as its own combination, the pair's
// colours are the ones asked for, and no pair lies outside what the mode sets
// up (with 64 pairs, pair 0 is white on black).
TEST(TerminalColours, EveryCombinationHasItsOwnCorrectPair) {
  for (ColourMode mode : {ColourMode::kBold, ColourMode::kBoldInPairZero, ColourMode::kBright}) {
    std::set<std::pair<int, bool>> seen;
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << " fg " << fg << " bg " << bg);
        const TerminalStyle style = StyleFor(mode, fg, bg);
        EXPECT_TRUE(seen.insert({style.pair, style.bold}).second);
        EXPECT_GE(style.pair, mode == ColourMode::kBoldInPairZero ? 0 : 1);
        EXPECT_LT(style.pair, PairsUsed(mode));
        const PairColours colours = mode == ColourMode::kBoldInPairZero && style.pair == 0
                                        ? PairColours{7, 0}
                                        : ColoursOfPair(mode, style.pair);
        const int bright = mode == ColourMode::kBright && fg >= 8 ? 8 : 0;
        EXPECT_EQ(colours.foreground, AnsiColour(fg) + bright);
        EXPECT_EQ(colours.background, AnsiColour(bg));
        EXPECT_EQ(style.bold, mode != ColourMode::kBright && fg >= 8);
      }
    }
  }
  EXPECT_EQ(StyleFor(ColourMode::kBoldInPairZero, 7, 0).pair, 0);
}

}  // namespace
}  // namespace whirligo
