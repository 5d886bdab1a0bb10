// Text from outside (UTF-8: an option's value, a file of words) as the
// grid's codes: each character as the code of code page 437 that shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace whirligo {

struct Cp437Text {
  std::string codes;  // one code a character, when the text is good
  std::size_t characters = 0;
  // Empty, or why the text cannot be shown: "is not UTF-8", "holds a control
  // character (U+001B)", "holds U+2603, which code page 437 lacks".
  std::string problem;
};

// The codes of UTF-8 text. Refused: bytes that are no UTF-8 (overlong forms
// and surrogates included), control characters (U+0000 to U+001F, U+007F to
// U+009F), and characters without a code, or whose code the screen does not
// show as a glyph everywhere (7, 9 to 13 and 28 to 31).
Cp437Text Cp437OfUtf8(std::string_view text);

}  // namespace whirligo
