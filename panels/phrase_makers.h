// The texts of panels: labels, activities, hex numbers (their random
// integers are RandomInt's, console/random_int.h).
#pragma once

#include <string>

#include "console/random_int.h"
#include "console/text_console.h"
#include "panels/word_lists.h"

namespace whirligo {

// A noun, or an adjective, a blank and a noun.
std::string NounPhrase(const WordLists& lists, TextConsole& console);
// A verb, a blank and a noun phrase.
std::string VerbPhrase(const WordLists& lists, TextConsole& console);
// n as 16-bit unsigned hexadecimal, upper case, at least two digits.
std::string HexByte(int n);
// A phrase cut to at most `cells` characters (0 when negative), without the
// blank that a cut between two words would leave at its end; a phrase that
// fits stays as it is.
void CutPhrase(std::string& phrase, int cells);

}  // namespace whirligo
