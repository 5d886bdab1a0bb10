#include "terminal/utf8_locale_name.h"

#include <string>

namespace whirligo {

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool Utf8LocaleName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  std::string_view codeset = name.substr(dot + 1);
  codeset = codeset.substr(0, codeset.find('@'));
  std::string lowered;
  for (char c : codeset) lowered += Lower(c);
  return lowered == "utf-8" || lowered == "utf8";
}

bool Utf8LocaleNamed(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* name : {lcAll, lcCtype, lang}) {
    if (name != nullptr && *name != '\0') return Utf8LocaleName(name);
  }
  return false;
}

}  // namespace whirligo
