// The syntax of what a terminal sends that is not a plain character: where a
// control sequence or a control string ends, read by its grammar and not by
// a length. It follows ECMA-48 (5th edition, 1991):
//   - 5.4: a control sequence is CSI, parameter bytes 03/00-03/15, then
//     intermediate bytes 02/00-02/15, then one final byte 04/00-07/14;
//   - 5.6 and 8.3.2, 8.3.27, 8.3.89, 8.3.94, 8.3.128, 8.3.143: a control
//     string (APC, DCS, OSC, PM, SOS) runs to the string terminator ST
//     (ESC \, or 09/12 in 8-bit form);
//   - 8.3.6 and 8.3.148: CAN and SUB cancel what came before them.
// and what xterm's "Control Sequences" document adds: BEL also ends an OSC
// (and terminals end their DCS answers with it too), and ESC inside a
// sequence breaks it off and begins the next.
#pragma once

#include <cstddef>
#include <string_view>

namespace whirligo {

// The introducers of ECMA-48's 7-bit form (ESC and the byte named here) and
// of its 8-bit form (one C1 byte).
enum class Introducer { kNone, kCsi, kSs3, kOsc, kDcs, kSos, kPm, kApc };

// The introducer that ESC and `second` make ('[' CSI, 'O' SS3, ']' OSC, 'P'
// DCS, 'X' SOS, '^' PM, '_' APC), or kNone.
Introducer SevenBitIntroducer(unsigned char second);
// The introducer of a C1 byte (9/11 CSI, 8/15 SS3, 9/13 OSC, 9/0 DCS, 9/8
// SOS, 9/14 PM, 9/15 APC), or kNone. Only where the input is not UTF-8: there these bytes are parts of
// characters.
Introducer EightBitIntroducer(unsigned char byte);

// How a sequence or string that starts at the beginning of a text ends in it.
struct SyntaxEnd {
  enum class Kind {
    kFinal,   // ended by its final byte, or by its terminator
    kCut,     // broken off by a byte that cannot be in it (ESC among them), not counted in
    kCancel,  // cancelled by CAN or SUB, counted in
    kOpen,    // the text ends first
    kTooLong  // longer than `limit` without an end
  };
  Kind kind = Kind::kOpen;
  std::size_t length = 0;  // up to and with its end, or up to the byte that cut it
};

// The end of the control sequence whose parameter bytes start at `from`.
SyntaxEnd ControlSequenceEnd(std::string_view text, std::size_t from, std::size_t limit);
// The end of the control string whose content starts at `from`. `eightBit`:
// the 8-bit ST (9/12) ends it too.
SyntaxEnd ControlStringEnd(std::string_view text, std::size_t from, std::size_t limit, bool eightBit);

}  // namespace whirligo
