#include "windows/console_description.h"

#include "console/cp437_glyphs.h"

namespace whirligo {

namespace {

std::string Csi(const std::string& body) { return "\x1b[" + body; }

// SGR for palette colour n: 30-37 and 90-97 (40-47 and 100-107) for the
// console's 16, 38;5;n (48;5;n) beyond.
std::string PaletteColour(bool foreground, int n) {
  if (n < 8) return Csi(std::to_string((foreground ? 30 : 40) + n) + "m");
  if (n < 16) return Csi(std::to_string((foreground ? 90 : 100) + n - 8) + "m");
  return Csi(std::string(foreground ? "38;5;" : "48;5;") + std::to_string(n) + "m");
}

}  // namespace

ConsoleDescription WindowsConsoleDescription() {
  ConsoleDescription description;
  TerminalStrings& strings = description.strings;
  strings.moveTo = [](int row, int column) {
    return Csi(std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H");
  };
  strings.clear = Csi("H") + Csi("2J");
  strings.attributesOff = Csi("0m");
  strings.bold = Csi("1m");
  strings.foreground = [](int colour) { return PaletteColour(true, colour); };
  strings.background = [](int colour) { return PaletteColour(false, colour); };
  // The wrap at the last column waits for the next character, so the last
  // cell scrolls nothing.
  strings.lastCellScrolls = false;
  for (int code = 0; code < 256; ++code) {
    description.glyphs.text[code] = std::string(Cp437Utf8(static_cast<unsigned char>(code)));
  }
  description.hideCursor = Csi("?25l");
  description.showCursor = Csi("0m") + Csi("?25h");
  description.enter = Csi("?1049h") + description.hideCursor;
  description.leave = description.showCursor + Csi("?1049l");
  return description;
}

std::vector<std::string_view> PiecesAtMoves(std::string_view frame) {
  std::vector<std::string_view> pieces;
  auto isMove = [&](std::size_t at) {
    if (frame.compare(at, 2, "\x1b[") != 0) return false;
    std::size_t i = at + 2;
    while (i < frame.size() && ((frame[i] >= '0' && frame[i] <= '9') || frame[i] == ';')) ++i;
    return i < frame.size() && frame[i] == 'H';
  };
  std::size_t begin = 0;
  for (std::size_t at = 1; at < frame.size(); ++at) {
    if (frame[at] == '\x1b' && isMove(at)) {
      pieces.push_back(frame.substr(begin, at - begin));
      begin = at;
    }
  }
  if (begin < frame.size()) pieces.push_back(frame.substr(begin));
  return pieces;
}

ColourPlan WindowsConsoleColourPlan(Palette palette) { return ChooseColourPlan(palette, 256, true); }

}  // namespace whirligo
