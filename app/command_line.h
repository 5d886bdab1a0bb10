// The command tail and the options found in it.
#pragma once

#include <string>
#include <string_view>

namespace whirligo {

// The arguments joined by single blanks, leading blanks removed, a-z made
// capitals.
std::string CommandTail(int argc, const char* const* argv);

struct StartOptions {
  int screenLines = 25;  // "43" anywhere, else "50" anywhere, else 25
  bool help = false;     // "?" anywhere, or the word -h or --help
  bool version = false;  // the word --version
};

StartOptions ParseCommandTail(std::string_view tail);

}  // namespace whirligo
