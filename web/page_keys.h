// The keys of a page: the browser's name of a key (KeyboardEvent.key) as
// the program reads it, through the PC's scan codes that every edition's
// keys arrive as.
#pragma once

#include <string>
#include <string_view>

namespace whirligo {

// "Escape" is "\x1b", "Enter" "\r", "Tab" "\t" (with Shift the back-tab),
// "Backspace" "\x7f"; the cursor, editing and function keys (the keypad's
// as well, which the browser names alike) "\0" and their scan code; a name
// of one character is that character as UTF-8; any other key "\0\0", a key
// the program has no command for.
std::string PageKey(std::string_view name, bool shift);

}  // namespace whirligo
