// Whether a locale's name says UTF-8, for where the C library has no data
// for the locale (terminal/utf8_locale.h).
#pragma once

#include <string_view>

namespace whirligo {

// Whether a locale name says UTF-8: its character set, after the '.' and
// before any '@', is UTF-8 or utf8 in any case ("en_US.UTF-8",
// "C.utf8", "de_DE.UTF-8@euro"). The name that counts is the first one set
// and not empty of LC_ALL, LC_CTYPE and LANG, as the C library takes them.
bool Utf8LocaleName(std::string_view name);
bool Utf8LocaleNamed(const char* lcAll, const char* lcCtype, const char* lang);

}  // namespace whirligo
