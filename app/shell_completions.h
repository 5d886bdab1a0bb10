// The shells' completions of the terminal edition's command line, written
// from the option table (app/option_table.h): every option word that the
// terminal takes (with its alias), the fixed values of a word that has
// them, and the tail's marks 43, 50 and ?. The build writes them into files
// (app/completions_main.cpp) that `make install` and the Debian package put
// where bash, zsh and fish read them.
#pragma once

#include <string>

namespace whirligo {

// A script for bash's programmable completion: defines _whirligo and binds
// it to whirligo with `complete -F`.
std::string BashCompletion();
// A zsh completion function (#compdef whirligo), for a folder in $fpath.
std::string ZshCompletion();
// fish's `complete` lines for whirligo.
std::string FishCompletion();

}  // namespace whirligo
