// The compiled terminfo entry of xterm-256color, built into the binary
// that needs no shared library (terminal/terminfo_search_static.cpp), as
// the build machine's ncurses has it (terminal/builtin_terminfo.cpp.in).
#pragma once

#include <cstddef>

namespace whirligo {

extern const unsigned char kBuiltinXterm256color[];
extern const std::size_t kBuiltinXterm256colorSize;

}  // namespace whirligo
