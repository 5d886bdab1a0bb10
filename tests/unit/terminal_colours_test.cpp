#include "terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>

namespace whirligo {
namespace {

TEST(TerminalColours, PcColoursMapToTheirAnsiNumbers) {
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int pc = 0; pc < 8; ++pc) EXPECT_EQ(AnsiColour(pc), expected[pc]) << pc;
}

TEST(TerminalColours, TheDepthFollowsWhatTheTerminalOffers) {
  EXPECT_EQ(DepthOf(16777216), ColourDepth::k256);
  EXPECT_EQ(DepthOf(256), ColourDepth::k256);
  EXPECT_EQ(DepthOf(88), ColourDepth::k16);
  EXPECT_EQ(DepthOf(16), ColourDepth::k16);
  EXPECT_EQ(DepthOf(8), ColourDepth::k8);
  EXPECT_EQ(DepthOf(-1), ColourDepth::kNone);  // no colours at all
}

// Every foreground and background shows as its own combination, with the
// colours asked for; where the terminal has only 8, bright is bold.
TEST(TerminalColours, EveryCombinationHasItsOwnPen) {
  for (ColourDepth depth : {ColourDepth::k8, ColourDepth::k16, ColourDepth::k256}) {
    const ColourPlan plan = TerminalColourPlan(depth);
    std::set<std::tuple<TerminalColour, TerminalColour, bool>> seen;
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        SCOPED_TRACE(testing::Message() << "depth " << static_cast<int>(depth) << " fg " << fg << " bg " << bg);
        const Pen pen = PenFor(plan, fg, bg);
        EXPECT_TRUE(seen.insert({pen.foreground, pen.background, pen.bold}).second);
        const bool boldForBright = depth == ColourDepth::k8;
        EXPECT_EQ(pen.foreground, AnsiColour(fg) + (fg >= 8 && !boldForBright ? 8 : 0));
        EXPECT_EQ(pen.background, AnsiColour(bg));
        EXPECT_EQ(pen.bold, boldForBright && fg >= 8);
      }
    }
  }
  EXPECT_EQ(PenFor(TerminalColourPlan(ColourDepth::kNone), 15, 1), (Pen{-1, -1, true}));
  EXPECT_EQ(PenFor(TerminalColourPlan(ColourDepth::kNone), 7, 1), (Pen{-1, -1, false}));
}

TEST(TerminalColours, APaletteTakesItsOwnNumbers) {
  std::array<int, 16> numbers{};
  for (int pc = 0; pc < 16; ++pc) numbers[pc] = 100 + pc;
  const ColourPlan plan = PaletteColourPlan(numbers);
  EXPECT_EQ(PenFor(plan, 15, 7), (Pen{115, 107, false}));
  EXPECT_EQ(PenFor(plan, 0, 1), (Pen{100, 101, false}));
}

// A colour is the default, a palette number or an RGB value, and none of
// them equals another: palette number 0 is not the default, nor black RGB.
TEST(TerminalColours, AColourIsTaggedWithItsKind) {
  const TerminalColour unset;
  const TerminalColour number = 0;
  const TerminalColour black = TerminalColour::Direct({0, 0, 0});
  EXPECT_EQ(unset.kind(), TerminalColour::Kind::kDefault);
  EXPECT_EQ(TerminalColour(-1), unset);
  EXPECT_EQ(number.kind(), TerminalColour::Kind::kIndex);
  EXPECT_EQ(black.kind(), TerminalColour::Kind::kDirect);
  EXPECT_FALSE(unset.IsSet());
  EXPECT_TRUE(number.IsSet() && black.IsSet());
  EXPECT_NE(unset, number);
  EXPECT_NE(number, black);
  EXPECT_NE(unset, black);
  EXPECT_EQ(TerminalColour(231).index(), 231);
  EXPECT_EQ(TerminalColour::Direct({1, 2, 3}).rgb(), (Rgb{1, 2, 3}));
}

// Direct colour: the PC's exact values, foreground 0-15 and background 0-7.
TEST(TerminalColours, TheDirectPlanHasThePcsOwnColours) {
  const ColourPlan plan = DirectColourPlan();
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const Pen pen = PenFor(plan, fg, bg);
      EXPECT_EQ(pen.foreground, TerminalColour::Direct(kPcPalette[fg])) << fg;
      EXPECT_EQ(pen.background, TerminalColour::Direct(kPcPalette[bg])) << bg;
      EXPECT_FALSE(pen.bold);
    }
  }
  EXPECT_EQ(DirectColourText(true, {170, 85, 0}), "\x1b[38;2;170;85;0m");
  EXPECT_EQ(DirectColourText(false, {255, 255, 255}), "\x1b[48;2;255;255;255m");
}

TEST(TerminalColours, DirectColourWhenTheTerminalSaysSo) {
  const struct {
    const char* colorterm;
    bool flag;
    bool direct;
  } cases[] = {
      {"truecolor", false, true},  {"24bit", false, true}, {"", true, true},
      {"", false, false},          {"256", false, false},  {"yes", false, false},
      {"TRUECOLOR", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TakesDirectColour(c.colorterm, c.flag), c.direct) << c.colorterm << " " << c.flag;
  }
}

// Which plan each palette choice gets on each kind of terminal.
TEST(TerminalColours, EachPaletteChoiceGetsItsPlan) {
  std::array<int, 16> nearest{};
  for (int pc = 0; pc < 16; ++pc) nearest[pc] = Nearest256Colour(pc);
  const struct {
    const char* name;
    Palette palette;
    int colours;
    bool direct;
    ColourPlan plan;
  } cases[] = {
      {"pc, 256", Palette::kPc, 256, false, PaletteColourPlan(nearest)},
      {"pc, 256, direct", Palette::kPc, 256, true, DirectColourPlan()},
      {"pc, 8, direct", Palette::kPc, 8, true, DirectColourPlan()},
      {"pc, 16", Palette::kPc, 16, false, TerminalColourPlan(ColourDepth::k16)},
      {"pc, 8", Palette::kPc, 8, false, TerminalColourPlan(ColourDepth::k8)},
      {"pc, none, direct", Palette::kPc, 0, true, TerminalColourPlan(ColourDepth::kNone)},
      {"terminal, 256, direct", Palette::kTerminal, 256, true, TerminalColourPlan(ColourDepth::k256)},
      {"terminal, 8", Palette::kTerminal, 8, false, TerminalColourPlan(ColourDepth::k8)},
      {"mono, 256, direct", Palette::kMono, 256, true, TerminalColourPlan(ColourDepth::kNone)},
      {"mono, 8", Palette::kMono, 8, false, TerminalColourPlan(ColourDepth::kNone)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ColourPlan plan = ChooseColourPlan(c.palette, c.colours, c.direct);
    EXPECT_EQ(plan.depth, c.plan.depth);
    EXPECT_TRUE(plan.colours == c.plan.colours);
  }
  // Monochrome: no colour at all, bold for the bright eight.
  const ColourPlan mono = ChooseColourPlan(Palette::kMono, 256, true);
  EXPECT_EQ(PenFor(mono, 15, 1), (Pen{-1, -1, true}));
  EXPECT_EQ(PenFor(mono, 7, 4), (Pen{-1, -1, false}));
}

// A phosphor: every foreground in one of its two tones (bright ones full),
// every background black, as exact as the terminal comes.
TEST(TerminalColours, APhosphorPlanHasItsTwoTonesOnBlack) {
  const TerminalColour greenFull = TerminalColour::Direct({51, 255, 51});
  const TerminalColour greenDim = TerminalColour::Direct({31, 153, 31});
  const TerminalColour amberFull = TerminalColour::Direct({255, 176, 0});
  const TerminalColour amberDim = TerminalColour::Direct({153, 106, 0});
  const TerminalColour directBlack = TerminalColour::Direct({0, 0, 0});
  const struct {
    const char* name;
    Palette palette;
    int colours;
    bool direct;
    TerminalColour full, dim, paper;
    bool bold;  // bright foregrounds bold
  } cases[] = {
      {"green, direct", Palette::kGreen, 256, true, greenFull, greenDim, directBlack, false},
      {"amber, direct", Palette::kAmber, 256, true, amberFull, amberDim, directBlack, false},
      // The nearest of 256: (51,255,51) is 83 (95,255,95), (31,153,31) is
      // 28 (0,135,0); (255,176,0) is 214 (255,175,0), (153,106,0) 94
      // (135,95,0); black is 16.
      {"green, 256", Palette::kGreen, 256, false, 83, 28, 16, false},
      {"amber, 256", Palette::kAmber, 256, false, 214, 94, 16, false},
      // The nearest of the PC's 16: light green and green, yellow and brown.
      {"green, 16", Palette::kGreen, 16, false, 10, 2, 0, false},
      {"amber, 16", Palette::kAmber, 16, false, 11, 3, 0, false},
      {"green, 8", Palette::kGreen, 8, false, 2, 2, 0, true},
      {"amber, 8", Palette::kAmber, 8, false, 3, 3, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ColourPlan plan = ChooseColourPlan(c.palette, c.colours, c.direct);
    for (int fg = 0; fg < 16; ++fg) {
      for (int bg = 0; bg < 8; ++bg) {
        EXPECT_EQ(PenFor(plan, fg, bg), (Pen{fg >= 8 ? c.full : c.dim, c.paper, c.bold && fg >= 8}))
            << fg << " on " << bg;
      }
    }
  }
  // Without colours a phosphor is monochrome.
  EXPECT_EQ(PenFor(ChooseColourPlan(Palette::kGreen, 0, true), 15, 1), (Pen{-1, -1, true}));
}

}  // namespace
}  // namespace whirligo
