#include "console/escaped_text.h"

#include <cstddef>

#include "console/ascii.h"
#include "console/utf8.h"

namespace whirligo {

namespace {

void AppendEscape(unsigned char c, std::string& shown) {
  shown += "\\x";
  shown += HexDigit(c >> 4);
  shown += HexDigit(c);
}

// The length of the valid UTF-8 sequence at `at` that encodes a character
// from U+00A0 on (not ASCII, not a C1 control), or 0 when there is none.
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
  const Utf8Character character = ReadUtf8(text.substr(at));
  return character.code >= 0xA0 ? character.length : 0;
}

}  // namespace

std::string EscapedText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      shown += "\\\\";
      ++i;
    } else if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
      ++i;
    } else if (const std::size_t length = c >= 0x80 ? PrintableSequence(text, i) : 0; length > 0) {
      shown.append(text.substr(i, length));
      i += length;
    } else {
      AppendEscape(c, shown);
      ++i;
    }
  }
  return shown;
}

std::string EscapedForAscii(std::string_view escaped) {
  std::string shown;
  shown.reserve(escaped.size());
  for (const char byte : escaped) {
    const auto c = static_cast<unsigned char>(byte);
    if (c >= 0x80) {
      AppendEscape(c, shown);
    } else {
      shown += byte;
    }
  }
  return shown;
}

}  // namespace whirligo
