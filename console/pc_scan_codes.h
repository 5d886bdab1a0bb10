// The PC's scan codes of the keys without a character, and the key as the
// program reads it: every edition's keys arrive as these.
#pragma once

#include <string>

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

}  // namespace whirligo
