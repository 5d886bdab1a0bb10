// The keys the program knows by name on a terminal, as the terminal's
// columns of the key table (console/key_table.h) give them: the sequences
// the common terminals send for them, and the terminal description's name
// (its terminfo capability) for each.
#pragma once

#include <span>
#include <string_view>

#include "console/pc_scan_codes.h"

namespace whirligo {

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
