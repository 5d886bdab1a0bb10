// The Windows console's input records as keys: the same keys as a terminal's
// bytes give (console/console_device.h), read from key records that carry a
// character, a virtual-key code and the state of the modifier keys.
//
// Only a key's press counts (a record with keyDown); its release is dropped,
// so the release of the Enter that started the program is no key. The one
// release that counts is that of Alt after a character typed on the numeric
// keypad with Alt held: the console delivers that character with it. The
// modifier and lock keys alone are no keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace whirligo {

// The parts of a KEY_EVENT_RECORD that decide the key.
struct KeyRecord {
  bool keyDown = true;
  std::uint16_t virtualKey = 0;
  std::uint16_t scanCode = 0;
  char16_t character = 0;
  std::uint32_t controlKeys = 0;  // dwControlKeyState
};

// dwControlKeyState flags.
inline constexpr std::uint32_t kRightAltPressed = 0x0001;
inline constexpr std::uint32_t kLeftAltPressed = 0x0002;
inline constexpr std::uint32_t kRightCtrlPressed = 0x0004;
inline constexpr std::uint32_t kLeftCtrlPressed = 0x0008;
inline constexpr std::uint32_t kShiftPressed = 0x0010;

// Virtual-key codes the decoding names.
inline constexpr std::uint16_t kVkTab = 0x09;
inline constexpr std::uint16_t kVkReturn = 0x0D;
inline constexpr std::uint16_t kVkMenu = 0x12;  // Alt
inline constexpr std::uint16_t kVkEscape = 0x1B;

// The key that a mouse record (a move, a click or a wheel turn) stands for
// under the screensaver: like a terminal's mouse report, a key that is no
// command.
inline constexpr char kMouseKey[] = "\x1b[M";

class KeyRecordDecoder {
 public:
  // The key of a record, if it makes one: the character as UTF-8 (Esc
  // "\x1b", Enter "\r"); with Alt (and not Ctrl, for Alt Gr gives
  // characters) Esc and the character, as a terminal sends it: no command;
  // for a key without a character "\0" and its PC scan code, named ones
  // through the key table; Shift-Tab as back-tab. A character in two
  // records (a surrogate pair) comes with the second.
  std::optional<std::string> Take(const KeyRecord& record);

 private:
  char16_t highSurrogate_ = 0;
};

}  // namespace whirligo
