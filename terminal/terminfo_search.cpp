#include "terminal/terminfo_search.h"

// Last: the terminal description's header defines macros for capability
// names that would clash with ordinary identifiers.
#include <curses.h>
#include <term.h>

namespace whirligo {

bool LoadTerminalDescription(int fd, int* error) { return setupterm(nullptr, fd, error) == OK; }

}  // namespace whirligo
