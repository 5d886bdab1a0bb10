// The vocabulary of panel labels and activity texts.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace whirligo {

inline constexpr int kMaxWords = 100;

struct WordList {
  int count = 0;
  std::array<std::string, kMaxWords> words{};  // words[0] is word number 1

  const std::string& word(int number) const { return words[number - 1]; }
};

struct WordLists {
  WordList nouns;
  WordList adjectives;
  WordList verbs;
};

// The word data: comma-separated items over several lines; "***" ends a list.
extern const std::string_view kWordData;

// Parses word data into the three lists, in the order nouns, adjectives,
// verbs. Items are trimmed of blanks; a list stops at "***", at kMaxWords
// words, or at the end of the data.
void LoadWordLists(WordLists& lists, std::string_view data = kWordData);

}  // namespace whirligo
