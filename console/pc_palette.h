// The 16 PC text colours as the PC shows them, and the nearest of them in
// the standard 256-colour palette, for terminals that offer 256 colours.
#pragma once

#include <array>
#include <compare>
#include <cstddef>

#include "console/palette_choice.h"

namespace whirligo {

struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
  friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

// The PC's own colours 0-15: black, blue, green, cyan, red, magenta, brown,
// light grey, then the bright eight (dark grey to white).
inline constexpr std::array<Rgb, 16> kPcPalette{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// The colour of index 16-255 of the standard 256-colour palette: 16-231 the
// 6 x 6 x 6 cube (index 16 + 36 r + 6 g + b, each level one of 0, 95, 135,
// 175, 215, 255), 232-255 the grey ramp 8, 18, ..., 238. Indices 0-15 are
// the terminal's own and have no fixed colour.
constexpr Rgb Standard256Rgb(int index) {
  constexpr int kLevels[6] = {0, 95, 135, 175, 215, 255};
  if (index >= 232) {
    const int grey = 8 + 10 * (index - 232);
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  return {kLevels[cube / 36], kLevels[cube / 6 % 6], kLevels[cube % 6]};
}

constexpr int SquaredDistance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

// The index among 16-255 whose colour is nearest (least squared distance
// in RGB) to a colour; of equally near ones, the lowest index.
constexpr int Nearest256Colour(Rgb want) {
  int best = 16;
  int bestDistance = -1;
  for (int index = 16; index <= 255; ++index) {
    const int distance = SquaredDistance(Standard256Rgb(index), want);
    if (bestDistance < 0 || distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

// The same for PC colour pc (0-15).
constexpr int Nearest256Colour(int pc) { return Nearest256Colour(kPcPalette[static_cast<std::size_t>(pc & 15)]); }

// The PC colour 0-15 nearest to a colour; of equally near ones, the lowest.
constexpr int NearestPcColour(Rgb want) {
  int best = 0;
  for (int pc = 1; pc < 16; ++pc) {
    if (SquaredDistance(kPcPalette[static_cast<std::size_t>(pc)], want) <
        SquaredDistance(kPcPalette[static_cast<std::size_t>(best)], want)) {
      best = pc;
    }
  }
  return best;
}

// The two tones of a phosphor screen: the full one of bright text, the dim
// one of the rest. A P1 green and a P3 amber, the dim tone at three fifths.
struct PhosphorTones {
  Rgb full;
  Rgb dim;
};
inline constexpr PhosphorTones kGreenPhosphor{{51, 255, 51}, {31, 153, 31}};
inline constexpr PhosphorTones kAmberPhosphor{{255, 176, 0}, {153, 106, 0}};

// The tones of a phosphor palette (green for any other palette).
constexpr PhosphorTones PhosphorOf(Palette palette) {
  return palette == Palette::kAmber ? kAmberPhosphor : kGreenPhosphor;
}

// A foreground 0-15 in a phosphor's tones.
constexpr Rgb PhosphorInk(Palette palette, int foreground) {
  return (foreground & 8) != 0 ? PhosphorOf(palette).full : PhosphorOf(palette).dim;
}

}  // namespace whirligo
