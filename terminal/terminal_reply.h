// The answers a terminal sends to the display's questions, as the key
// decoder reads them from the input: they are never keys.
#pragma once

namespace whirligo {

struct TerminalReply {
  enum class Kind {
    kModeReport,        // CSI ? mode ; state $ y, the answer to CSI ? mode $ p
    kCursorPosition,    // CSI row ; column R, the answer to CSI 6 n
    kDeviceAttributes,  // CSI ? ... c, the answer to CSI c
  };
  Kind kind = Kind::kDeviceAttributes;
  // A mode report: the mode and its state (0 not recognised, 1 set, 2 reset,
  // 3 permanently set, 4 permanently reset). A cursor position: the row and
  // the column, from 1.
  int first = 0;
  int second = 0;

  bool operator==(const TerminalReply&) const = default;
};

}  // namespace whirligo
