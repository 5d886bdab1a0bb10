#include "panels/phrase_makers.h"

#include "console/ascii.h"
#include "console/random_int.h"

#include <cstdint>

namespace whirligo {

std::string NounPhrase(const WordLists& lists, TextConsole& console) {
  const float r = console.Random();
  if (r <= 0.2f) return lists.nouns.word(RandomInt(console, lists.nouns.count));
  const int a = RandomInt(console, lists.adjectives.count);
  const int n = RandomInt(console, lists.nouns.count);
  std::string phrase = lists.adjectives.word(a);
  phrase += ' ';
  phrase += lists.nouns.word(n);
  return phrase;
}

std::string VerbPhrase(const WordLists& lists, TextConsole& console) {
  const int v = RandomInt(console, lists.verbs.count);
  std::string phrase = lists.verbs.word(v);
  phrase += ' ';
  phrase += NounPhrase(lists, console);
  return phrase;
}

std::string HexByte(int n) {
  auto value = static_cast<std::uint16_t>(n);
  char digits[4];
  int first = 4;
  do {
    digits[--first] = HexDigitUpper(value % 16);
    value = static_cast<std::uint16_t>(value / 16);
  } while (value != 0);
  if (first > 2) digits[--first] = '0';
  return std::string(digits + first, digits + 4);
}

void CutPhrase(std::string& phrase, int cells) {
  const auto most = static_cast<std::size_t>(cells < 0 ? 0 : cells);
  if (phrase.size() <= most) return;
  phrase.resize(most);
  while (!phrase.empty() && phrase.back() == ' ') phrase.pop_back();
}

}  // namespace whirligo
