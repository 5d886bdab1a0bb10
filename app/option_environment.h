// Option words kept in the environment, and NO_COLOR. WHIRLIGO_OPTIONS holds
// option words that are read before the command line's, so the command
// line's win; it is read as strictly as the command line, and a bad word
// there refuses the run before anything else, naming the variable. NO_COLOR
// set and not empty stands for --palette=mono read before both, so any
// palette word given wins over it.
//
// The variable's text is outside input and is only split into words at
// blanks (spaces, tabs, line ends): no quotes, escapes, expansions or
// file-name patterns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/option_words.h"

namespace whirligo {

inline constexpr char kOptionsVariable[] = "WHIRLIGO_OPTIONS";

// The words of the variable's text, in order; none for a text of blanks.
std::vector<std::string> SplitOptionWords(std::string_view text);

// The options of a run of an edition: `kept` is WHIRLIGO_OPTIONS's text and
// `noColor` NO_COLOR's (nullptr for a variable that is not set),
// `arguments` the words after the program's name. The variable is shared by
// every edition: a kept word that another edition takes and this one does
// not is passed over, with its value. Any other kept word that the command
// line would refuse, or one that is no option word (a word of the tail, or
// "--"), refuses the run with a line that names the variable.
CommandLine ReadOptions(const char* kept, const char* noColor, const std::vector<std::string_view>& arguments,
                        Edition edition = Edition::kTerminal);

}  // namespace whirligo
