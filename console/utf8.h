// UTF-8, read and written once for the whole program: the shape of its
// sequences (the key decoder reads characters as they come by it), the
// validity rule (no overlong form, no UTF-16 surrogate, nothing past
// U+10FFFF) and the encoding of a code point. The escaping of outside text,
// the Windows console's UTF-16, the page's keys and the code page 437 glyph
// table all use these.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace whirligo {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length of the sequence that a lead byte starts (2 to 4), or 0 for a
// byte that starts none: ASCII, a continuation byte, C0/C1 leads of overlong
// forms (C0, C1) and F5-FF.
constexpr std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

constexpr bool Utf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The character at the start of a text: its code point and its length in
// bytes (1 for ASCII); length 0 where the text starts with no valid
// character (it is empty, starts with a byte that begins none, is cut
// short, or holds an overlong form, a surrogate or a code past U+10FFFF).
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;
};
constexpr Utf8Character ReadUtf8(std::string_view text) {
  if (text.empty()) return {};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = Utf8SequenceLength(lead);
  if (length == 0 || text.size() < length) return {};
  char32_t code = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if (!Utf8Continuation(next)) return {};
    code = (code << 6) | (next & 0x3Fu);
  }
  constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

// A code point as UTF-8, one to four bytes; a surrogate or a code past
// U+10FFFF as U+FFFD.
struct Utf8Bytes {
  std::array<char, 4> bytes{};
  std::size_t length = 0;
  constexpr std::string_view View() const { return std::string_view(bytes.data(), length); }
};
constexpr Utf8Bytes EncodeUtf8(char32_t code) {
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = kReplacementCharacter;
  Utf8Bytes out;
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (code < 0x80) {
    out.bytes = {byte(code)};
    out.length = 1;
  } else if (code < 0x800) {
    out.bytes = {byte(0xC0 | (code >> 6)), byte(0x80 | (code & 0x3F))};
    out.length = 2;
  } else if (code < 0x10000) {
    out.bytes = {byte(0xE0 | (code >> 12)), byte(0x80 | ((code >> 6) & 0x3F)), byte(0x80 | (code & 0x3F))};
    out.length = 3;
  } else {
    out.bytes = {byte(0xF0 | (code >> 18)), byte(0x80 | ((code >> 12) & 0x3F)), byte(0x80 | ((code >> 6) & 0x3F)),
                 byte(0x80 | (code & 0x3F))};
    out.length = 4;
  }
  return out;
}
inline void AppendUtf8(std::string& out, char32_t code) { out += EncodeUtf8(code).View(); }

}  // namespace whirligo
