// Whether the locale's character set is UTF-8: what the terminal is taken
// to show, glyphs and text from outside alike.
#pragma once

namespace whirligo {

bool Utf8Locale();

}  // namespace whirligo
