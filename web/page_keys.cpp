#include "web/page_keys.h"

#include "console/key_table.h"
#include "console/pc_scan_codes.h"
#include "console/utf8.h"

namespace whirligo {

namespace {

// Whether the text is one valid character of UTF-8.
bool OneCharacter(std::string_view text) { return !text.empty() && ReadUtf8(text).length == text.size(); }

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
