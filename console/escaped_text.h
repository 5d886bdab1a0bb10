// Text from outside the program (a command-line word), made safe to show on
// a terminal.
#pragma once

#include <string>
#include <string_view>

namespace whirligo {

// The text with every byte that could control a terminal written as \xHH
// (two lower-case hexadecimal digits) and each backslash as \\, so that the
// result is plain text and the escapes cannot be confused with the text.
// Printable ASCII (32-126) stays as it is, and so does a valid UTF-8
// sequence of a character from U+00A0 on. Escaped are: the control
// characters 0-31 and 127; the C1 controls U+0080-U+009F, also when validly
// encoded; and every byte of 128 and above that is not part of a valid
// UTF-8 sequence (overlong forms, surrogates and code points past U+10FFFF
// included), each byte on its own.
std::string EscapedText(std::string_view text);

// For a terminal that does not take UTF-8 (under a locale of another
// character set, where a byte such as 0x9b may be a control on its own):
// the text with every byte of 128 and above written as \xHH as well, the
// rest as it is. Given a line that holds EscapedText's output among plain
// ASCII, it gives the line as if EscapedText had escaped every byte of 128
// and above: only printable ASCII remains.
std::string EscapedForAscii(std::string_view escaped);

}  // namespace whirligo
