#include "console/cp437_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "console/cp437_glyphs.h"
#include "console/utf8.h"

namespace whirligo {

namespace {

// Codes that a screen does not show as glyphs everywhere: the console never
// writes them.
constexpr bool Unshown(unsigned code) {
  return code == 0 || code == 7 || (code >= 9 && code <= 13) || (code >= 28 && code <= 31);
}

// Every shown code by its character, sorted by the character. Code 255, a
// no-break space, is left to the blank it looks like.
const std::array<std::pair<char32_t, unsigned char>, 256>& CodesByCharacter(std::size_t& count) {
  static std::size_t codes = 0;
  static const std::array<std::pair<char32_t, unsigned char>, 256> table = [] {
    std::array<std::pair<char32_t, unsigned char>, 256> built{};
    for (unsigned code = 1; code < 255; ++code) {
      if (!Unshown(code))
        built[codes++] = {Cp437Unicode(static_cast<unsigned char>(code)), static_cast<unsigned char>(code)};
    }
    std::sort(built.begin(), built.begin() + static_cast<std::ptrdiff_t>(codes));
    return built;
  }();
  count = codes;
  return table;
}

std::string CodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

}  // namespace

Cp437Text Cp437OfUtf8(std::string_view text) {
  Cp437Text result;
  std::size_t count = 0;
  const auto& table = CodesByCharacter(count);
  const auto* first = table.data();
  const auto* last = table.data() + count;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character read = ReadUtf8(text.substr(at));
    if (read.length == 0) {
      result.problem = "is not UTF-8";
      break;
    }
    at += read.length;
    const char32_t character = read.code;
    if (character < 0x20 || (character >= 0x7F && character <= 0x9F)) {
      result.problem = "holds a control character (" + CodePoint(character) + ")";
      break;
    }
    if (character == U'\u00A0') {
      result.codes += ' ';
    } else if (character == U' ') {
      result.codes += ' ';
    } else {
      const auto* found = std::lower_bound(first, last, std::pair<char32_t, unsigned char>{character, 0});
      if (found == last || found->first != character) {
        result.problem = "holds " + CodePoint(character) + ", which code page 437 lacks";
        break;
      }
      result.codes += static_cast<char>(found->second);
    }
    ++result.characters;
  }
  if (!result.problem.empty()) result.codes.clear();
  return result;
}

}  // namespace whirligo
