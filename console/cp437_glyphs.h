// The code page 437 character set: the Unicode character of each code, as
// the grid's codes are shown wherever Unicode can be written.
#pragma once

#include <string_view>

namespace whirligo {

// The Unicode character of a code (0 shows as a blank, 255 as a no-break
// space).
char32_t Cp437Unicode(unsigned char code);

// The same character as UTF-8, one to three bytes.
std::string_view Cp437Utf8(unsigned char code);

}  // namespace whirligo
