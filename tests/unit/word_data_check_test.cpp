/*
 * Checks CheckWordData, which a words file passes through before LoadWordLists splits it into
 * nouns, adjectives and verbs. Good UTF-8 text comes back as data in code page 437, ready to load;
 * bad text comes back as a line number and a rule, with the data left empty. The tests therefore
 * ask Good() before they load anything. Fixed files pin the exact conversion and the wording of
 * refusals, and randomly damaged ones check the bounds that hold for whatever is accepted.
 */
#include "panels/word_data_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "panels/word_lists.h"

namespace whirligo {
namespace {

// Lists as LoadWordLists makes them, one word a line, for comparing.
std::string Listed(const WordLists& lists) {
  std::string text;
  for (const WordList* list : {&lists.nouns, &lists.adjectives, &lists.verbs}) {
    // Words are numbered from 1 up to and including count.
    for (int i = 1; i <= list->count; ++i) text += list->word(i) + "\n";
    // The mark after each list makes a word that slipped from one list into the next change the
    // text, though the words' order stayed the same.
    text += "***\n";
  }
  return text;
}

TEST(WordDataCheckTest, TheBuiltInDataPassesAndLoadsAsItself) {
  const WordDataCheck check = CheckWordData(kWordData);
  // A refusal leaves the data empty, so going on would only compare empty lists; the message gives
  // the line and rule instead.
  ASSERT_TRUE(check.Good()) << check.line << ": " << check.rule;
  WordLists builtIn;
  LoadWordLists(builtIn);
  WordLists again;
  LoadWordLists(again, check.data);
  EXPECT_EQ(Listed(again), Listed(builtIn));
  EXPECT_EQ(again.nouns.count, 20);
}

TEST(WordDataCheckTest, AFileOfItsOwnWordsInUtf8) {
  // Puts the tolerated oddities into one file: a byte order mark, CR LF and bare LF, doubled
  // commas, an empty line, blanks and a tab round words, and no line end at the close. None of
  // them may end up in a word or count as one.
  const WordDataCheck check = CheckWordData(
      "\xEF\xBB\xBF"
      "REACTOR, CORE,\r\n  Coolant ,, Pressure\r\n***\r\n"
      "Primary, Auxiliary, Th\xC3\xA9rmal, ***\n"
      "Venting, Scramming,\n\nCooling\t, ***");
  ASSERT_TRUE(check.Good()) << check.line << ": " << check.rule;
  WordLists lists;
  LoadWordLists(lists, check.data);
  EXPECT_EQ(lists.nouns.count, 4);
  EXPECT_EQ(lists.nouns.word(1), "REACTOR");
  EXPECT_EQ(lists.nouns.word(3), "Coolant");
  // The two UTF-8 bytes C3 A9 become the single byte 0x82. A hex escape in a literal swallows all
  // hex digits after it; it stops here only because "r" is not one.
  EXPECT_EQ(lists.adjectives.word(3), "Th\x82rmal");  // é is code 130
  EXPECT_EQ(lists.verbs.count, 3);
  EXPECT_EQ(lists.verbs.word(3), "Cooling");
}

TEST(WordDataCheckTest, ABadFileIsRefusedWithItsLineAndRule) {
  const std::string hundredNouns = [] {
    std::string text;
    for (int i = 0; i < 101; ++i) text += "Noun" + std::to_string(i) + (i % 10 == 9 ? ",\n" : ", ");
    return text;
  }();
  const struct {
    std::string text;
    int line;
    std::string rule;
  } cases[] = {
      {"", 1, "the list of nouns is missing"},
      {"\n\n", 2, "the list of nouns is missing"},
      {"Core, Rods\n", 1, "the list of nouns ends without ***"},
      {"Core, ***\nWarm, ***\n", 2, "the list of verbs is missing"},
      {"Core, ***\nWarm, ***\nVenting\n", 3, "the list of verbs ends without ***"},
      {"***\nWarm, ***\nVenting, ***", 1, "the list of nouns is empty"},
      {"Core, ***\n\n ***\nVenting, ***", 3, "the list of adjectives is empty"},
      {"Core, ***\nWarm, ***\nVenting, ***\nExtra\n", 4, "the item 'Extra' follows the verbs' ***"},
      {"Co, ***\nWarm, ***\nVenting, ***", 1, "the noun 'Co' is shorter than 3 characters"},
      {"Core, Reactorcore, ***", 1, "the noun 'Reactorcore' is longer than 10 characters"},
      {"Core, ***\nRadioactive, ***", 2, "the adjective 'Radioactive' is longer than 9 characters"},
      {"Core, ***\nHot, ***", 2, "the adjective 'Hot' is shorter than 4 characters"},
      {"Core, ***\nWarm, ***\nVent, ***", 3, "the verb 'Vent' is shorter than 6 characters"},
      {"Core, ***\nWarm, ***\nDecontaminating, ***", 3, "the verb 'Decontaminating' is longer than 13 characters"},
      {"Core, Fuel Rod, ***", 1, "the noun 'Fuel Rod' holds a blank"},
      {"Core, Fuel\xC2\xA0Rod, ***", 1, "the noun 'Fuel\xC2\xA0Rod' holds a blank"},
      {"Core, Fuel\tRod, ***", 1, "the noun 'Fuel\\x09Rod' holds a control character (U+0009)"},
      {"Core, Fu\x1b[2Jel, ***", 1, "the noun 'Fu\\x1b[2Jel' holds a control character (U+001B)"},
      {"Core, Sn\xE2\x98\x83w, ***", 1, "the noun 'Sn\xE2\x98\x83w' holds U+2603, which code page 437 lacks"},
      {"Core, ***\nHot\xFFter, ***", 2, "the line is not UTF-8"},
      {"Core, C\xC0\xAFre, ***", 1, "the line is not UTF-8"},      // an overlong slash
      {"Core, C\xED\xA0\x80re, ***", 1, "the line is not UTF-8"},  // a surrogate
      {hundredNouns + "***", 11, "the list of nouns holds more than 100 words"},
      {std::string(kMaxWordDataBytes + 1, '\n'), 65537, "the file is longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    // Cut short because the longest case is more than 65536 bytes of line ends.
    SCOPED_TRACE(c.text.substr(0, 60));
    const WordDataCheck check = CheckWordData(c.text);
    EXPECT_EQ(check.line, c.line);
    EXPECT_EQ(check.rule, c.rule);
    // Nothing half converted may come out of a refused file.
    EXPECT_EQ(check.data, "");
  }
  // A hundred is the most: the same list without its last noun passes.
  EXPECT_TRUE(
      CheckWordData(hundredNouns.substr(0, hundredNouns.rfind("Noun100")) + "***\nHot1,***\nVenting,***").Good());
}

// Random files, from the built-in data with bytes changed, cut, doubled or
// put in, and from random bytes: the check never fails to answer, a
// refusal names a line of the file, and what it takes keeps the lists'
// bounds.
TEST(WordDataCheckTest, RandomFilesAreTakenWithinBoundsOrRefusedAtALine) {
  // A fixed seed makes a failing file come back on the next run. The remainders below are taken
  // straight from the generator, whose sequence the standard fixes, while the results of the
  // library's distributions may differ between implementations.
  std::mt19937 random(20270103);
  // Separators, the list mark's star, and bytes that make or break UTF-8: two whole characters
  // whose bytes are drawn singly, FF, which UTF-8 never uses, and a lone continuation byte.
  const std::string_view alphabet = "aZ ,*\n\r\t\xC3\xA9\xE2\x96\x88\xFF\x80\x1b";
  int good = 0;
  for (int file = 0; file < 5000; ++file) {
    std::string text(kWordData);
    // One file in five, 1000 in all, is pure random bytes and may be empty; the other 4000 are the
    // built-in data with one to four edits.
    if (file % 5 == 4) {
      text.assign(random() % 300, '\0');
      for (char& c : text) c = static_cast<char>(random() % 256);
    } else {
      const int edits = 1 + static_cast<int>(random() % 4);
      // An erase can empty the text, and the remainder by its size below would then divide by
      // zero.
      for (int e = 0; e < edits && !text.empty(); ++e) {
        const std::size_t at = random() % text.size();
        switch (random() % 4) {
          case 0:
            text[at] = alphabet[random() % alphabet.size()];
            break;
          case 1:
            // Up to 19 bytes go; erase stops at the end of the text by itself, so no length check
            // is needed.
            text.erase(at, random() % 20);
            break;
          case 2:
            // substr makes a copy first, so inserting into the same string does not disturb what
            // is being inserted.
            text.insert(at, text.substr(at, random() % 40));
            break;
          default:
            text.insert(at, 1, alphabet[random() % alphabet.size()]);
            break;
        }
      }
    }
    const WordDataCheck check = CheckWordData(text);
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    if (!check.Good()) {
      EXPECT_GE(check.line, 1) << check.rule;
      EXPECT_LE(check.line, lines) << check.rule;
      EXPECT_EQ(check.data, "");
      continue;
    }
    ++good;
    WordLists lists;
    LoadWordLists(lists, check.data);
    for (const WordList* list : {&lists.nouns, &lists.adjectives, &lists.verbs}) {
      EXPECT_GE(list->count, 1);
      EXPECT_LE(list->count, kMaxWords);
      for (int i = 1; i <= list->count; ++i) {
        EXPECT_EQ(list->word(i).find_first_of(" ,\n\r\t"), std::string::npos) << list->word(i);
      }
    }
    EXPECT_GE(lists.nouns.word(1).size(), 3u);
  }
  // Without this the checks on accepted files could pass by never running, if the edits came to
  // ruin nearly all files.
  EXPECT_GT(good, 250) << "too few random files passed to test what passes";
}

}  // namespace
}  // namespace whirligo
