// Which colours stand for the 16 PC colour numbers on a terminal.
#pragma once

namespace whirligo {

enum class Palette {
  kPc,        // the PC's own colours, where the terminal can show them
  kTerminal,  // the terminal's own 16 colours
  kMono,      // no colours: the terminal's own foreground and background,
              // bold where the PC colour is bright
  // A phosphor's two tones on black: bright foregrounds in its full tone,
  // the others in its dim one, every background black.
  kGreen,  // P1 green
  kAmber,  // P3 amber
};

constexpr bool IsPhosphor(Palette palette) { return palette == Palette::kGreen || palette == Palette::kAmber; }

}  // namespace whirligo
