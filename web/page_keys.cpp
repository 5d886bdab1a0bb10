#include "web/page_keys.h"

#include <array>
#include <utility>

#include "console/pc_scan_codes.h"

namespace whirligo {

namespace {

constexpr std::array<std::pair<std::string_view, ScanCode>, 22> kNamedKeys{{
    {"ArrowUp", ScanCode::kUp},     {"ArrowDown", ScanCode::kDown},
    {"ArrowLeft", ScanCode::kLeft}, {"ArrowRight", ScanCode::kRight},
    {"Home", ScanCode::kHome},      {"End", ScanCode::kEnd},
    {"PageUp", ScanCode::kPageUp},  {"PageDown", ScanCode::kPageDown},
    {"Insert", ScanCode::kInsert},  {"Delete", ScanCode::kDelete},
    {"F1", ScanCode::kF1},          {"F2", ScanCode::kF2},
    {"F3", ScanCode::kF3},          {"F4", ScanCode::kF4},
    {"F5", ScanCode::kF5},          {"F6", ScanCode::kF6},
    {"F7", ScanCode::kF7},          {"F8", ScanCode::kF8},
    {"F9", ScanCode::kF9},          {"F10", ScanCode::kF10},
    {"F11", ScanCode::kF11},        {"F12", ScanCode::kF12},
}};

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
  for (const auto& [named, code] : kNamedKeys) {
    if (name == named) return KeyText(code);
  }
  if (OneCharacter(name)) return std::string(name);
  return std::string("\0\0", 2);
}

}  // namespace whirligo
