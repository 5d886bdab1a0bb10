#include "console/terminal_probe.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace whirligo {

bool TerminalUsable(int outputFd, std::string* problem) {
  const char* name = std::getenv("TERM");
  const std::string term = name != nullptr ? name : "";
  int error = 0;
  if (setupterm(nullptr, outputFd, &error) != OK) {
    *problem = "cannot use the terminal type \"" + term + "\"";
    return false;
  }
  const char* move = tigetstr(const_cast<char*>("cup"));
  const bool canMove = move != nullptr && move != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!canMove) {
    *problem = "the terminal type \"" + term + "\" cannot place the cursor";
    return false;
  }
  return true;
}

}  // namespace whirligo
