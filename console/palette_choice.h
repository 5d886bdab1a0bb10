// Which colours stand for the 16 PC colour numbers on a terminal.
#pragma once

namespace whirligo {

enum class Palette {
  kPc,        // the PC's own colours, where the terminal can show them
  kTerminal,  // the terminal's own 16 colours
  kMono,      // no colours: the terminal's own foreground and background,
              // bold where the PC colour is bright
};

}  // namespace whirligo
