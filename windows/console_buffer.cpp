#include "windows/console_buffer.h"

#include "console/pc_palette.h"

namespace whirligo {

ColourTable VgaColourTable() {
  ColourTable table{};
  for (std::size_t n = 0; n < table.size(); ++n) {
    const Rgb& rgb = kPcPalette[n];
    table[n] = static_cast<std::uint32_t>(rgb.red) | static_cast<std::uint32_t>(rgb.green) << 8 |
               static_cast<std::uint32_t>(rgb.blue) << 16;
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
