// How a colour is laid out in a 32-bit pixel: where each 8-bit channel
// stands and what the remaining bits hold. The page's canvas takes red
// first in memory; an X11 TrueColor image and a Windows DIB take blue first.
#pragma once

#include <cstdint>

namespace whirligo {

struct PixelFormat {
  int redShift = 0;
  int greenShift = 8;
  int blueShift = 16;
  std::uint32_t rest = 0xFF000000u;  // the alpha of the canvas: opaque

  friend bool operator==(const PixelFormat&, const PixelFormat&) = default;
};

// Red, green, blue, alpha in memory order (the canvas's ImageData).
inline constexpr PixelFormat kRgbaPixels{};
// 0x00RRGGBB as a number: blue first in memory on a little-endian machine.
inline constexpr PixelFormat kXrgbPixels{16, 8, 0, 0};

}  // namespace whirligo
