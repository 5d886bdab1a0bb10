// The keys without a character that the program knows by name, one row a
// key with every edition's form of it: the terminal's (its terminfo
// capability and the sequences the common terminals send whatever their
// description says), the Windows console's virtual-key code, the browser's
// key name and the X11 keysyms of the window edition. Every edition's keys arrive as the row's ScanCode
// (console/pc_scan_codes.h). A new key is a row here, with all its forms:
// a test fails for a row that lacks one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/pc_scan_codes.h"

namespace whirligo {

struct PcKey {
  ScanCode key;
  std::string_view capability;                // terminfo: "kf1", "kcuu1", "kent", ...
  std::array<std::string_view, 4> sequences;  // in both cursor-key modes; "" past the last
  std::uint16_t virtualKey;                   // Windows' VK_ code
  std::string_view pageName;                  // the browser's KeyboardEvent.key
  std::array<std::uint32_t, 2> keysyms;       // X11's: the key's and the keypad's; 0 past the last
  // The key is the named one with Shift (back-tab is Shift and Tab, which
  // has a character of its own): the decoders read it with the Shift.
  bool shifted = false;
};

inline constexpr std::array kKeyTable{
    PcKey{ScanCode::kBackTab, "kcbt", {"\x1b[Z"}, 0x09, "Tab", {0xfe20}, true},
    PcKey{
        ScanCode::kEnter, "kent", {"\x1bOM"}, 0x0D, "Enter", {0xff0d, 0xff8d}},  // the keypad Enter in application mode
    PcKey{ScanCode::kF1, "kf1", {"\x1bOP", "\x1b[11~"}, 0x70, "F1", {0xffbe}},
    PcKey{ScanCode::kF2, "kf2", {"\x1bOQ", "\x1b[12~"}, 0x71, "F2", {0xffbf}},
    PcKey{ScanCode::kF3, "kf3", {"\x1bOR", "\x1b[13~"}, 0x72, "F3", {0xffc0}},
    PcKey{ScanCode::kF4, "kf4", {"\x1bOS", "\x1b[14~"}, 0x73, "F4", {0xffc1}},
    PcKey{ScanCode::kF5, "kf5", {"\x1b[15~"}, 0x74, "F5", {0xffc2}},
    PcKey{ScanCode::kF6, "kf6", {"\x1b[17~"}, 0x75, "F6", {0xffc3}},
    PcKey{ScanCode::kF7, "kf7", {"\x1b[18~"}, 0x76, "F7", {0xffc4}},
    PcKey{ScanCode::kF8, "kf8", {"\x1b[19~"}, 0x77, "F8", {0xffc5}},
    PcKey{ScanCode::kF9, "kf9", {"\x1b[20~"}, 0x78, "F9", {0xffc6}},
    PcKey{ScanCode::kF10, "kf10", {"\x1b[21~"}, 0x79, "F10", {0xffc7}},
    PcKey{ScanCode::kF11, "kf11", {"\x1b[23~"}, 0x7A, "F11", {0xffc8}},
    PcKey{ScanCode::kF12, "kf12", {"\x1b[24~"}, 0x7B, "F12", {0xffc9}},
    PcKey{ScanCode::kHome, "khome", {"\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~"}, 0x24, "Home", {0xff50, 0xff95}},
    PcKey{ScanCode::kUp, "kcuu1", {"\x1b[A", "\x1bOA"}, 0x26, "ArrowUp", {0xff52, 0xff97}},
    PcKey{ScanCode::kPageUp, "kpp", {"\x1b[5~"}, 0x21, "PageUp", {0xff55, 0xff9a}},
    PcKey{ScanCode::kLeft, "kcub1", {"\x1b[D", "\x1bOD"}, 0x25, "ArrowLeft", {0xff51, 0xff96}},
    PcKey{ScanCode::kRight, "kcuf1", {"\x1b[C", "\x1bOC"}, 0x27, "ArrowRight", {0xff53, 0xff98}},
    PcKey{ScanCode::kEnd, "kend", {"\x1b[F", "\x1bOF", "\x1b[4~", "\x1b[8~"}, 0x23, "End", {0xff57, 0xff9c}},
    PcKey{ScanCode::kDown, "kcud1", {"\x1b[B", "\x1bOB"}, 0x28, "ArrowDown", {0xff54, 0xff99}},
    PcKey{ScanCode::kPageDown, "knp", {"\x1b[6~"}, 0x22, "PageDown", {0xff56, 0xff9b}},
    PcKey{ScanCode::kInsert, "kich1", {"\x1b[2~"}, 0x2D, "Insert", {0xff63, 0xff9e}},
    PcKey{ScanCode::kDelete, "kdch1", {"\x1b[3~"}, 0x2E, "Delete", {0xffff, 0xff9f}},
};

// The row of a key without Shift by its virtual-key code or its browser
// name; nullptr for none.
constexpr const PcKey* KeyOfVirtualKey(std::uint16_t code) {
  for (const PcKey& row : kKeyTable) {
    if (row.virtualKey == code && !row.shifted) return &row;
  }
  return nullptr;
}
// The row of a key by one of its X11 keysyms (back-tab has one of its
// own); nullptr for none.
constexpr const PcKey* KeyOfKeysym(std::uint32_t keysym) {
  for (const PcKey& row : kKeyTable) {
    for (std::size_t i = 0; i < row.keysyms.size(); ++i) {
      if (row.keysyms[i] != 0 && row.keysyms[i] == keysym) return &row;
    }
  }
  return nullptr;
}
constexpr const PcKey* KeyOfPageName(std::string_view name) {
  for (const PcKey& row : kKeyTable) {
    if (row.pageName == name && !row.shifted) return &row;
  }
  return nullptr;
}

}  // namespace whirligo
