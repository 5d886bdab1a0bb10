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
// from U+00A0 on, or 0 when there is none.
std::size_t PrintableSequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 0) return 0;  // ASCII, a stray continuation byte, C0, C1, or F5-FF
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!Utf8Continuation(byte(i))) return 0;
  }
  const unsigned char second = byte(1);
  if (lead == 0xC2 && second < 0xA0) return 0;   // U+0080-U+009F: C1 controls
  if (lead == 0xE0 && second < 0xA0) return 0;   // overlong
  if (lead == 0xED && second >= 0xA0) return 0;  // UTF-16 surrogates
  if (lead == 0xF0 && second < 0x90) return 0;   // overlong
  if (lead == 0xF4 && second >= 0x90) return 0;  // past U+10FFFF
  return length;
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
