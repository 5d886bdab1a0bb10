// Word data from outside, in the program's own format (as kWordData holds
// it): lines of comma-separated items, the nouns, the adjectives and the
// verbs in that order, each list ended by the item "***". The text is UTF-8
// and every character one that code page 437 has. It is read strictly: the
// first rule it breaks refuses it, with the line where it does.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace whirligo {

// The most bytes a word data text may hold: a hundred words a list of
// thirteen characters of up to three bytes each, and room to spare.
inline constexpr std::size_t kMaxWordDataBytes = 65536;

struct WordDataCheck {
  std::string data;  // when good: the same lists in the grid's codes, for LoadWordLists
  int line = 0;      // the line (from 1) of the first rule broken; 0 when good
  std::string rule;  // the rule broken; empty when good

  bool Good() const { return rule.empty(); }
};

// The rules, each list's in its order: at most kMaxWords words and at least
// one; each word without a blank inside, of the list's lengths (nouns 3 to
// 10 characters, adjectives 4 to 9, verbs 6 to 13), in characters that code
// page 437 shows; all three lists; nothing after the verbs' "***"; at most
// kMaxWordDataBytes bytes. Blanks around an item and empty items are passed
// over, as in the built-in data; so is a UTF-8 byte order mark at the start.
WordDataCheck CheckWordData(std::string_view text);

}  // namespace whirligo
