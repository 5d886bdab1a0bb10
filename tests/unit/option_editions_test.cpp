// Which editions take each option word, walked row by row for every
// edition: an edition takes the words its rows name, and refuses the others
// on its command line (or in its address) in its own words; in
// WHIRLIGO_OPTIONS, which every edition reads, it passes over a word that
// another edition takes, and still refuses one that no edition takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/option_environment.h"
#include "app/option_table.h"
#include "app/option_words.h"
#include "web/address_options.h"

namespace whirligo {
namespace {

// The word of a row as an edition's user gives it, with a value where it
// takes one (any value: an edition that does not take the word refuses it
// before its value is read).
std::string WordOf(const OptionWord& row) { return std::string(row.name) + (row.valueName.empty() ? "" : "=1"); }

// The options of one word given to an edition: in the page's address, or
// on the command line.
CommandLine Given(Edition edition, const std::string& word) {
  if (edition == Edition::kPage) return ReadAddress("?" + std::string(WordAsGiven(word, Wording::kAddress)));
  return ReadOptions(nullptr, nullptr, {word}, edition);
}

std::string NotTaken(Edition edition, const std::string& word) {
  if (edition == Edition::kPage) {
    return "whirligo: address word '" + std::string(WordAsGiven(word, Wording::kAddress)) +
           "' has no effect in a page; see ?help";
  }
  return "whirligo: option word '" + word + "' has no effect in " + std::string(EditionPlace(edition)) +
         "; see whirligo --help";
}

TEST(OptionEditionsTest, EachEditionTakesItsWordsAndRefusesTheOthers) {
  for (const Edition edition : kEditions) {
    SCOPED_TRACE(std::string(EditionPlace(edition)));
    int taken = 0;
    for (const OptionWord& row : kOptionWords) {
      const std::string word = WordOf(row);
      SCOPED_TRACE(word);
      const CommandLine line = Given(edition, word);
      if (row.editions.Takes(edition)) {
        ++taken;
        EXPECT_EQ(line.refusal.find("has no effect"), std::string::npos) << line.refusal;
      } else {
        EXPECT_EQ(line.refusal, NotTaken(edition, word));
      }
    }
    // Every edition takes some words, and none takes a word no row names.
    EXPECT_GT(taken, 0);
    EXPECT_NE(Given(edition, "--no-such-word").refusal.find("unknown"), std::string::npos);
  }
}

TEST(OptionEditionsTest, KeptWordsOfAnotherEditionArePassedOver) {
  for (const Edition edition : kEditions) {
    if (edition == Edition::kPage) continue;  // a page has no environment
    SCOPED_TRACE(std::string(EditionPlace(edition)));
    for (const OptionWord& row : kOptionWords) {
      if (row.editions.Takes(edition)) continue;
      SCOPED_TRACE(std::string(row.name));
      // Glued or with its value as the next word, and whatever the value:
      // the words around it are read as ever.
      for (const std::string& kept : {WordOf(row) + " --speed=2", std::string(row.name) + " 99 --speed=2"}) {
        if (row.valueName.empty() && kept.find(" 99 ") != std::string::npos) continue;
        const CommandLine line = ReadOptions(kept.c_str(), nullptr, {"--fit"}, edition);
        EXPECT_EQ(line.refusal, "") << kept;
        EXPECT_EQ(line.options.speed, 2.0) << kept;
        EXPECT_TRUE(line.options.fit) << kept;
        EXPECT_EQ(line.options.scale, 0) << kept;
        EXPECT_EQ(line.options.background, 0) << kept;
      }
    }
    // A word no edition takes is refused there as ever, naming the variable.
    const CommandLine unknown = ReadOptions("--no-such-word", nullptr, {}, edition);
    EXPECT_TRUE(unknown.refusal.starts_with("whirligo: WHIRLIGO_OPTIONS: unknown option word")) << unknown.refusal;
  }
}

// The option words an edition's help lists, in their order: the word of
// each line that names one ("  --speed=F  ..." or, in a page, "  speed=F"),
// as the command line gives it; a page's mode is no row of the table.
std::vector<std::string> ListedWords(const std::vector<std::string>& helpLines) {
  std::vector<std::string> words;
  for (const std::string& line : helpLines) {
    if (!line.starts_with("  ") || line[2] == ' ') continue;
    std::string word = line.substr(2, line.find_first_of("=, ", 2) - 2);
    if (word == "mode") continue;
    words.push_back(word.starts_with("--") ? word : "--" + word);
  }
  return words;
}

// Each edition's help (as --help, or the page's ?help, reads it) lists the
// words the edition takes, in the table's order, and no word it refuses.
TEST(OptionEditionsTest, EachEditionsHelpListsTheWordsItTakesAndNoOthers) {
  for (const Edition edition : kEditions) {
    const CommandLine help = Given(edition, "--help");
    if (!help.options.help) continue;  // the screensaver shows no help
    SCOPED_TRACE(std::string(EditionPlace(edition)));
    const std::vector<std::string> listed = ListedWords(OptionHelpLines(help.options.edition));
    std::vector<std::string> taken;
    for (const OptionWord& row : kOptionWords) {
      if (Given(edition, WordOf(row)).refusal.find("has no effect") == std::string::npos) {
        taken.emplace_back(row.name);
      }
    }
    EXPECT_EQ(listed, taken);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "--help"), 1);
  }
}

// The terminal's refusals of the pixel editions' words, as a user reads
// them.
TEST(OptionEditionsTest, ATerminalRefusesThePixelWords) {
  EXPECT_EQ(ReadOptions(nullptr, nullptr, {"--scale=2"}, Edition::kTerminal).refusal,
            "whirligo: option word '--scale=2' has no effect in a terminal; see whirligo --help");
  EXPECT_EQ(ReadOptions(nullptr, nullptr, {"--background", "transparent"}, Edition::kWindowsConsole).refusal,
            "whirligo: option word '--background' has no effect in the Windows console; see whirligo --help");
  EXPECT_EQ(ReadOptions(nullptr, nullptr, {"--scale=2"}, Edition::kWindow).refusal, "");
}

// The check the build makes of the table: a row that names no edition.
TEST(OptionEditionsTest, ARowWithoutEditionsFailsTheTablesCheck) {
  static_assert(EveryRowNamesAnEdition(kOptionWords));
  std::array<OptionWord, 2> rows{kOptionWords[0], kOptionWords[1]};
  EXPECT_TRUE(EveryRowNamesAnEdition(rows));
  rows[1].editions = Editions{};
  EXPECT_FALSE(EveryRowNamesAnEdition(rows));
}

}  // namespace
}  // namespace whirligo
