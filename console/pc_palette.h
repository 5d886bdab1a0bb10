// The 16 PC text colours as the PC shows them, and the nearest of them in
// the standard 256-colour palette, for terminals that offer 256 colours.
#pragma once

#include <array>
#include <compare>
#include <cstddef>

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

// The index among 16-255 whose colour is nearest (least squared distance
// in RGB) to PC colour pc (0-15); of equally near ones, the lowest index.
constexpr int Nearest256Colour(int pc) {
  const Rgb want = kPcPalette[static_cast<std::size_t>(pc & 15)];
  int best = 16;
  int bestDistance = -1;
  for (int index = 16; index <= 255; ++index) {
    const Rgb have = Standard256Rgb(index);
    const int red = have.red - want.red;
    const int green = have.green - want.green;
    const int blue = have.blue - want.blue;
    const int distance = red * red + green * green + blue * blue;
    if (bestDistance < 0 || distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace whirligo
