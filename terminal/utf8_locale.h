// Whether the locale's character set is UTF-8: what the terminal is taken
// to show, glyphs and text from outside alike.
#pragma once

namespace whirligo {

// Sets the locale from the environment (setlocale(LC_ALL, "")). Where the C
// library finds no data for it (a locale not generated, or a statically
// linked C library that cannot read this system's), the names in the
// environment decide whether the terminal takes UTF-8
// (terminal/utf8_locale_name.h).
void SetLocaleFromEnvironment();

// Whether the locale set takes UTF-8.
bool Utf8Locale();

}  // namespace whirligo
