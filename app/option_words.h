// The words of the command line. A word that begins with "--" is an option
// word and is read strictly; every other word is part of the command tail,
// which keeps its substring search for "43", "50" and "?".
//
// The option words are the rows of app/option_table.h, their names
// case-blind like the rest of the line (--SPEED=2 is --speed=2), a value
// glued with "=" or given as the next word. A word that is only "--"
// ends the option words: the words after it all belong to the tail. When
// an option word comes more than once, the last one counts. --help and
// --version are words of the tail as well, and the tail reads them.
//
// Option words and their values are taken out before the tail is searched,
// so --seed=43 or --exit-after 50 selects no row count. An unknown option
// word, a missing value, a value given to an option word that takes none,
// and a malformed value or one out of range refuse the whole line, --help
// included, and so does an option word the edition does not take.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/option_table.h"

namespace whirligo {

// The characters of a word that an address's refusal shows.
inline constexpr std::size_t kShownWordLength = 60;

struct CommandLine {
  StartOptions options;
  // Empty, or why the line was refused: one line without a line end that
  // names the word (escaped, so safe to show) and points to the help.
  std::string refusal;
  // The first word that is neither an option word nor an option word's
  // value (a word of the tail, or the "--" that ends the option words), as
  // given.
  std::optional<std::string> plainWord;
};

// A word as a refusal shows it: escaped (console/escaped_text.h); for an
// address, as the address gives it and cut short.
std::string ShownWord(std::string_view word, Wording wording);

// The words after the program's name, for an edition: an option word whose
// row does not name the edition is refused ("has no effect in a
// terminal"). For the page (the words it makes of its address, in
// Wording::kAddress) a refusal names the word as the address gives it
// ("speed=20"), its value cut short after kShownWordLength characters with
// an ellipsis, and points to ?help; the options keep the wording for the
// help's option lines.
CommandLine ReadCommandLine(const std::vector<std::string_view>& words, Edition edition = Edition::kTerminal);
CommandLine ReadCommandLine(int argc, const char* const* argv);

// The words without the option words that the edition does not take but
// another does, each with its value where the value is the next word.
std::vector<std::string> WithoutOtherEditionsWords(const std::vector<std::string>& words, Edition edition);

}  // namespace whirligo
