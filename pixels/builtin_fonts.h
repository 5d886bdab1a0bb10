// The code page 437 glyphs built into the binary at build time from the
// same font files as the page's (pixels/font/): 16 bytes a code for the
// 9x16 cells, 8 for the 9x8 cells of the 43- and 50-row screens, as
// VgaScreen::SetFont takes them. Library whirligo_builtin_fonts.
#pragma once

#include <cstdint>
#include <span>

#include "pixels/pixel_picture.h"

namespace whirligo {

// `height` kCellHeight or kShortCellHeight.
std::span<const std::uint8_t> BuiltInFont(int height);

}  // namespace whirligo
