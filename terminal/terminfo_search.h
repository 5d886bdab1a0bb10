// Where the terminal's description is looked for: ncurses' setupterm for
// the type in TERM, with the error it sets (0: the type is not found, -1:
// no terminfo database, 1: a hardcopy terminal). The program links one of
// two forms (the property WHIRLIGO_STATIC_LINK of the executable chooses,
// see terminal/CMakeLists.txt): terminfo_search.cpp, ncurses' own search
// alone; terminfo_search_static.cpp, for the binary that needs no shared
// library, which also searches the usual folders of the main distributions
// and falls back to a description of xterm-256color built into it.
#pragma once

namespace whirligo {

// Loads the description for TERM on the terminal `fd`; true once loaded.
bool LoadTerminalDescription(int fd, int* error);

}  // namespace whirligo
