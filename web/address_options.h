// The options of the page, from the query of its address
// ("?mode=43&speed=2&fit"), read as the command line's option words are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/option_words.h"

namespace whirligo {

// The command-line words of a query (with or without its leading "?"):
// NAME=VALUE gives the option word --NAME=VALUE and NAME alone --NAME, in
// the order given; mode=VALUE gives instead the tail word VALUE (the
// last mode counts), which selects the rows as on the command line. The option words come first,
// then "--", then the tail word, so a value never passes for another
// option's. Names and values are percent-decoded ("+" is a blank); empty
// parameters ("&&") are passed over.
std::vector<std::string> AddressWords(std::string_view query);

// The options of a query, or the one-line refusal that names what is wrong
// in the address's words ("speed=20"): whatever ReadCommandLine refuses,
// and a mode other than 25, 43 or 50.
CommandLine ReadAddress(std::string_view query);

}  // namespace whirligo
