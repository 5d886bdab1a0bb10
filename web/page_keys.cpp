#include "web/page_keys.h"

#include <array>
#include <utility>

#include "console/key_table.h"
#include "console/pc_scan_codes.h"

namespace whirligo {

namespace {

// Whether the text is one character of UTF-8.
bool OneCharacter(std::string_view text) {
  if (text.empty()) return false;
  std::size_t continuations = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return false;
    ++continuations;
  }
  return continuations <= 3;
}

}  // namespace

std::string PageKey(std::string_view name, bool shift) {
  if (name == "Escape") return "\x1b";
  if (name == "Enter") return KeyText(ScanCode::kEnter);
  if (name == "Tab") return shift ? KeyText(ScanCode::kBackTab) : "\t";
  if (name == "Backspace") return "\x7f";
  if (const PcKey* known = KeyOfPageName(name)) return KeyText(known->key);
  if (OneCharacter(name)) return std::string(name);
  return std::string("\0\0", 2);
}

}  // namespace whirligo
