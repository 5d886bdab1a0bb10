// How the 16 PC text colours (foregrounds 0-15, backgrounds 0-7) map onto a
// terminal's ANSI colours and curses colour pairs, for whatever number of
// colours and pairs the terminal offers.
#pragma once

namespace whirligo {

// The ANSI colour of a PC colour 0-7 (PC 1 blue is ANSI 4, 3 cyan 6, 4 red 1,
// 6 brown 3; 0, 2, 5 and 7 are the same).
constexpr int AnsiColour(int pc) {
  constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsi[pc & 7];
}

enum class ColourMode {
  kNone,       // no colours: text only, bright foregrounds bold
  kBold,       // 8 colours, 64 combinations in pairs 1-64; bright foregrounds bold
  kBoldInPairZero,  // 8 colours but only 64 pairs, pair 0 fixed: pair 0 is
                    // taken as white on black, the other 63 combinations
                    // fill pairs 1-63
  kBright,     // 16 colours: bright foregrounds are ANSI 8-15, pairs 1-128
};

constexpr ColourMode ChooseColourMode(bool hasColours, int colours, int pairs) {
  if (!hasColours || colours < 8 || pairs < 64) return ColourMode::kNone;
  if (colours >= 16 && pairs >= 129) return ColourMode::kBright;
  if (pairs >= 65) return ColourMode::kBold;
  return ColourMode::kBoldInPairZero;
}

struct TerminalStyle {
  int pair = 0;
  bool bold = false;
};

// The pair and boldness that show PC foreground fg (0-15) on background bg
// (0-7).
constexpr TerminalStyle StyleFor(ColourMode mode, int fg, int bg) {
  const bool bright = (fg & 8) != 0;
  const int foreground = AnsiColour(fg);
  const int background = AnsiColour(bg);
  switch (mode) {
    case ColourMode::kNone:
      return {0, bright};
    case ColourMode::kBold:
      return {1 + foreground * 8 + background, bright};
    case ColourMode::kBoldInPairZero:
      return {(foreground ^ 7) * 8 + background, bright};
    case ColourMode::kBright:
      return {1 + (foreground + (bright ? 8 : 0)) * 8 + background, false};
  }
  return {};
}

// The number of pairs a mode uses, and the ANSI colours of one pair, for
// setting the pairs up.
constexpr int PairsUsed(ColourMode mode) {
  switch (mode) {
    case ColourMode::kNone: return 0;
    case ColourMode::kBold: return 65;
    case ColourMode::kBoldInPairZero: return 64;
    case ColourMode::kBright: return 129;
  }
  return 0;
}

struct PairColours {
  int foreground = 7;
  int background = 0;
};

constexpr PairColours ColoursOfPair(ColourMode mode, int pair) {
  switch (mode) {
    case ColourMode::kNone: return {};
    case ColourMode::kBold:
    case ColourMode::kBright: return {(pair - 1) / 8, (pair - 1) % 8};
    case ColourMode::kBoldInPairZero: return {(pair / 8) ^ 7, pair % 8};
  }
  return {};
}

}  // namespace whirligo
