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

BufferColours ColoursToSet(const BufferColours& now, const ColourTable& table, WindowConvention convention) {
  BufferColours set = now;
  if (convention == WindowConvention::kExclusive) {
    set.window.right += 1;
    set.window.bottom += 1;
  }
  set.table = table;
  return set;
}

ColourTableResult SetColourTable(ColourTableAccess& console, const ColourTable& table) {
  ColourTableResult result;
  BufferColours before;
  if (!console.Read(&before)) return result;
  result.shown = before.table;
  for (const WindowConvention convention : {WindowConvention::kExclusive, WindowConvention::kInclusive}) {
    const BufferColours set = ColoursToSet(before, table, convention);
    if (!console.Write(set)) continue;
    BufferColours after;
    if (!console.Read(&after)) break;
    result.shown = after.table;
    if (after.window == before.window) {
      if (after.table == table) {
        result.held = true;
        break;
      }
      continue;
    }
    // The window moved: it is put back by the console's own reading of
    // what was set, with the table as it is now.
    BufferColours back = after;
    back.window.right = 2 * before.window.right - after.window.right + (set.window.right - before.window.right);
    back.window.bottom = 2 * before.window.bottom - after.window.bottom + (set.window.bottom - before.window.bottom);
    back.window.left = before.window.left;
    back.window.top = before.window.top;
    console.Write(back);
  }
  return result;
}

ColourMap NearestColours(const ColourTable& shown, const ColourTable& wanted) {
  auto channel = [](std::uint32_t colour, int shift) { return static_cast<int>(colour >> shift & 0xFF); };
  auto distance = [&](std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (const int shift : {0, 8, 16}) {
      const int d = channel(a, shift) - channel(b, shift);
      sum += d * d;
    }
    return sum;
  };
  ColourMap map{};
  for (std::size_t n = 0; n < wanted.size(); ++n) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < shown.size(); ++i) {
      if (distance(wanted[n], shown[i]) < distance(wanted[n], shown[best])) best = i;
    }
    map[n] = static_cast<std::uint8_t>(best);
  }
  return map;
}

}  // namespace whirligo
