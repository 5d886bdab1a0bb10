#include "windows/console_buffer.h"

#include "console/pc_palette.h"

namespace whirligo {

namespace {

std::uint32_t ColourRef(Rgb rgb) {
  return static_cast<std::uint32_t>(rgb.red) | static_cast<std::uint32_t>(rgb.green) << 8 |
         static_cast<std::uint32_t>(rgb.blue) << 16;
}

}  // namespace

ColourTable VgaColourTable(Palette palette) {
  ColourTable table{};
  for (std::size_t n = 0; n < table.size(); ++n) table[n] = ColourRef(kPcPalette[n]);
  if (IsPhosphor(palette)) {
    for (const int foreground : {7, 15}) {
      const Rgb tone = PhosphorInk(palette, foreground);
      table[static_cast<std::size_t>(NearestPcColour(tone))] = ColourRef(tone);
    }
  }
  return table;
}

BufferColours ColoursToSet(const BufferColours& now, const ColourTable& table) {
  BufferColours set = now;
  set.window.right += 1;
  set.window.bottom += 1;
  set.table = table;
  return set;
}

}  // namespace whirligo
