// How the 16 PC text colours (foregrounds 0-15, backgrounds 0-7) are shown
// on a terminal, for whatever number of colours it offers.
#pragma once

#include <array>

namespace whirligo {

// The ANSI colour of a PC colour 0-7 (PC 1 blue is ANSI 4, 3 cyan 6, 4 red 1,
// 6 brown 3; 0, 2, 5 and 7 are the same).
constexpr int AnsiColour(int pc) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pc & 7];
}

enum class ColourDepth {
  kNone,  // no colours: text only, bright foregrounds bold
  k8,     // 8 colours; bright foregrounds bold
  k16,    // 16 colours: bright foregrounds are ANSI 8-15
  k256,   // 256 colours or more
};

constexpr ColourDepth DepthOf(int colours) {
  if (colours >= 256) return ColourDepth::k256;
  if (colours >= 16) return ColourDepth::k16;
  if (colours >= 8) return ColourDepth::k8;
  return ColourDepth::kNone;
}

// What a terminal is asked for: colour numbers of its palette (-1: none) and
// whether the text is bold.
struct Pen {
  int foreground = -1;
  int background = -1;
  bool bold = false;

  friend bool operator==(const Pen&, const Pen&) = default;
};

// The colour numbers to use for the 16 PC colours: the terminal's own 16
// (ANSI, bright ones as 8-15), or, on a 256-colour terminal, the palette's
// colours nearest to the PC's own.
struct ColourPlan {
  ColourDepth depth = ColourDepth::kNone;
  std::array<int, 16> colours{};
};

// The terminal's own colours, for any depth.
constexpr ColourPlan TerminalColourPlan(ColourDepth depth) {
  ColourPlan plan{depth, {}};
  for (int pc = 0; pc < 16; ++pc) plan.colours[pc] = AnsiColour(pc) + (pc >= 8 ? 8 : 0);
  return plan;
}

// 256 colours with the colour numbers given for the 16 PC colours.
constexpr ColourPlan PaletteColourPlan(const std::array<int, 16>& colours) {
  return ColourPlan{ColourDepth::k256, colours};
}

// The pen for PC foreground fg (0-15) on background bg (0-7).
constexpr Pen PenFor(const ColourPlan& plan, int fg, int bg) {
  fg &= 15;
  bg &= 7;
  switch (plan.depth) {
    case ColourDepth::kNone:
      return {-1, -1, fg >= 8};
    case ColourDepth::k8:
      return {AnsiColour(fg), AnsiColour(bg), fg >= 8};
    case ColourDepth::k16:
    case ColourDepth::k256:
      return {plan.colours[fg], plan.colours[bg], false};
  }
  return {};
}

}  // namespace whirligo
