// The keys of an X11 window as the program reads them, through the PC's
// scan codes that every edition's keys arrive as.
#pragma once

#include <string>
#include <string_view>

namespace whirligo {

// A key press: its keysym and the Latin-1 text the keyboard gives for it
// (XLookupString). Escape is "\x1b", Return and the keypad's Enter "\r",
// Tab "\t" (with Shift, ISO_Left_Tab, the back-tab), BackSpace "\x7f"; the
// cursor, editing and function keys (the keypad's too) "\0" and their scan
// code; a key with text, that text as UTF-8; any other key "\0\0", a key
// the program has no command for.
std::string WindowKey(unsigned long keysym, std::string_view latin1);

}  // namespace whirligo
