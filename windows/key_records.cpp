#include "windows/key_records.h"

#include <array>

#include "console/key_table.h"
#include "console/pc_scan_codes.h"
#include "windows/utf16_text.h"

namespace whirligo {

namespace {

// Shift, Ctrl, Alt, the Windows keys, Caps Lock, Num Lock, Scroll Lock and
// the left and right forms of the first three: no keys on their own.
bool ModifierKey(std::uint16_t code) {
  constexpr std::uint16_t kModifiers[] = {0x10, 0x11, 0x12, 0x14, 0x5B, 0x5C, 0x90,
                                          0x91, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5};
  for (const std::uint16_t modifier : kModifiers) {
    if (code == modifier) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> KeyRecordDecoder::Take(const KeyRecord& record) {
  // The character typed as Alt and numbers comes with the release of Alt.
  const bool altNumbers = !record.keyDown && record.virtualKey == kVkMenu && record.character != 0;
  if (!record.keyDown && !altNumbers) return std::nullopt;
  const char16_t character = record.character;
  if (character == 0) {
    highSurrogate_ = 0;
    if (ModifierKey(record.virtualKey)) return std::nullopt;
    // Esc and Enter as a console may give them, without their character.
    if (record.virtualKey == kVkEscape) return std::string("\x1b");
    if (record.virtualKey == kVkReturn) return std::string("\r");
    if (const PcKey* known = KeyOfVirtualKey(record.virtualKey)) return KeyText(known->key);
    // Another key without a character: its scan code, as the PC gives it.
    if (record.scanCode == 0 || record.scanCode > 0xFF) return std::nullopt;
    return std::string{'\0', static_cast<char>(record.scanCode)};
  }
  if (HighSurrogate(character)) {
    highSurrogate_ = character;
    return std::nullopt;
  }
  std::u16string units;
  if (LowSurrogate(character) && highSurrogate_ != 0) units += highSurrogate_;
  units += character;
  highSurrogate_ = 0;
  if (character == u'\t' && record.virtualKey == kVkTab && (record.controlKeys & kShiftPressed) != 0) {
    return KeyText(ScanCode::kBackTab);
  }
  const bool alt = (record.controlKeys & (kLeftAltPressed | kRightAltPressed)) != 0;
  const bool ctrl = (record.controlKeys & (kLeftCtrlPressed | kRightCtrlPressed)) != 0;
  std::string key = alt && !ctrl && !altNumbers ? "\x1b" : "";
  key += Utf8FromUtf16(units);
  return key;
}

}  // namespace whirligo
