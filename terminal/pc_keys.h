// The keys the program knows by name: a PC scan code for each key without a
// character, the sequences the common terminals send for them, and the
// terminal description's name (its terminfo capability) for each.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace whirligo {

// The PC's scan codes of the function, cursor and editing keys. A key with a
// character (Enter) comes as the character.
enum class ScanCode : unsigned char {
  kBackTab = 0x0F,
  kEnter = 0x1C,
  kF1 = 0x3B,
  kF2 = 0x3C,
  kF3 = 0x3D,
  kF4 = 0x3E,
  kF5 = 0x3F,
  kF6 = 0x40,
  kF7 = 0x41,
  kF8 = 0x42,
  kF9 = 0x43,
  kF10 = 0x44,
  kHome = 0x47,
  kUp = 0x48,
  kPageUp = 0x49,
  kLeft = 0x4B,
  kRight = 0x4D,
  kEnd = 0x4F,
  kDown = 0x50,
  kPageDown = 0x51,
  kInsert = 0x52,
  kDelete = 0x53,
  kF11 = 0x85,
  kF12 = 0x86,
};

// The key as the program reads it: "\r" for Enter, otherwise "\0" and the
// scan code.
std::string KeyText(ScanCode code);

// A terminal description's key capability and the key it names.
struct KeyCapability {
  std::string_view name;  // "kf1", "kcuu1", "kent", ...
  ScanCode key;
};
std::span<const KeyCapability> KeyCapabilities();

// A sequence the common terminals send for a key whatever their
// description says: cursor keys in both cursor-key modes, F1-F4 as SS3,
// the "CSI n ~" keys, back-tab and the keypad Enter (Esc O M).
struct StandardSequence {
  std::string_view bytes;
  ScanCode key;
};
std::span<const StandardSequence> StandardSequences();

}  // namespace whirligo
