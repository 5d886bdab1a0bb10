// A look at the terminal description before the full screen starts.
#pragma once

#include <string>

namespace whirligo {

// Whether the terminal named by TERM is known and can place the cursor, as
// the full screen needs; if not, `problem` says why.
bool TerminalUsable(int outputFd, std::string* problem);

}  // namespace whirligo
