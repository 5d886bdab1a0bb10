// The shape of UTF-8 sequences, as the key decoder and the escaping of text
// from outside both read it.
#pragma once

#include <cstddef>

namespace whirligo {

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

}  // namespace whirligo
