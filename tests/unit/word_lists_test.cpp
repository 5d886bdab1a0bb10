// The word data read into the three lists, as a table of data and the lists
// it makes: items between commas and line ends, trimmed of blanks, tabs and
// carriage returns; "***" ends a list; past kMaxWords a list's words are
// dropped up to its end mark; data that ends early leaves the lists after
// it empty.
#include "panels/word_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace whirligo {
namespace {

std::vector<std::string> Words(const WordList& list) { return {list.words.begin(), list.words.begin() + list.count}; }

TEST(WordListsTableTest, DataMakesTheseLists) {
  std::string past;  // kMaxWords + 2 nouns, then one adjective
  for (int i = 1; i <= kMaxWords + 2; ++i) past += "n" + std::to_string(i) + ",";
  past += "***, late, ***";
  std::vector<std::string> kept;
  for (int i = 1; i <= kMaxWords; ++i) kept.push_back("n" + std::to_string(i));
  const struct {
    const char* name;
    std::string data;
    std::vector<std::string> nouns, adjectives, verbs;
  } cases[] = {
      {"no data", "", {}, {}, {}},
      {"three lists", "a, b, ***\nc, ***\nd, ***\n", {"a", "b"}, {"c"}, {"d"}},
      {"blanks, tabs and CR trimmed", " \ta b \r,\tc\r\n***,***,***", {"a b", "c"}, {}, {}},
      {"empty items passed over", ",,a,, ,\n,***", {"a"}, {}, {}},
      {"an end mark inside a line", "a, ***, b, ***, c", {"a"}, {"b"}, {"c"}},
      {"an end mark glued to a word is a word", "a***, ***", {"a***"}, {}, {}},
      {"a line end ends an item", "a\nb, ***", {"a", "b"}, {}, {}},
      {"no end marks: one list", "a, b, c", {"a", "b", "c"}, {}, {}},
      {"more than three lists: the rest unread", "a,***,b,***,c,***,d,***", {"a"}, {"b"}, {"c"}},
      {"past kMaxWords, dropped to the end mark", past, kept, {"late"}, {}},
  };
  for (const auto& c : cases) {
    WordLists lists;
    lists.nouns.count = 7;  // what an earlier load left is not kept
    LoadWordLists(lists, c.data);
    EXPECT_EQ(Words(lists.nouns), c.nouns) << c.name;
    EXPECT_EQ(Words(lists.adjectives), c.adjectives) << c.name;
    EXPECT_EQ(Words(lists.verbs), c.verbs) << c.name;
  }
}

// The program's own data, as the panels' labels use it: the counts, the
// first and last words of each list, the repeated word and the spelling
// kept as the data has it.
TEST(WordListsTableTest, TheProgramsOwnData) {
  WordLists lists;
  LoadWordLists(lists);
  const struct {
    const WordList& list;
    int count;
    const char* first;
    const char* last;
  } rows[] = {
      {lists.nouns, 20, "SysSpeed", "Addresses"},
      {lists.adjectives, 19, "System", "Dynamic"},
      {lists.verbs, 19, "Indexing", "Initializing"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.list.count, row.count) << row.first;
    EXPECT_EQ(row.list.word(1), row.first);
    EXPECT_EQ(row.list.word(row.count), row.last);
  }
  EXPECT_EQ(lists.verbs.word(6), "Recieving");
  EXPECT_EQ(lists.adjectives.word(6), lists.adjectives.word(15));
}

}  // namespace
}  // namespace whirligo
