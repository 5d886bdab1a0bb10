// Text between the program's UTF-8 and the UTF-16 of the Windows console
// and of the Windows command line.
#pragma once

#include <string>
#include <string_view>

namespace whirligo {

// The halves of a UTF-16 surrogate pair.
constexpr bool HighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool LowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-16 of UTF-8 text; a byte that starts no valid sequence becomes
// U+FFFD, as does a cut-off sequence.
std::u16string Utf16FromUtf8(std::string_view utf8);

// UTF-8 of UTF-16 text; a surrogate without its partner becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);

// UTF-8 of one code point (U+FFFD for a surrogate or one past U+10FFFF).
std::string Utf8Of(char32_t code);

}  // namespace whirligo
