// What every row of the option table must hold for the parser, the help and
// the defaults made from it to be right.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/option_table.h"
#include "console/screen_grid.h"

namespace whirligo {
namespace {

TEST(OptionTableTest, EveryRowIsWellFormed) {
  std::set<std::string> names;
  for (const OptionWord& word : kOptionWords) {
    SCOPED_TRACE(std::string(word.name));
    EXPECT_TRUE(word.name.starts_with("--") && word.name.size() > 2);
    EXPECT_EQ(word.name.find_first_of("= ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string_view::npos);
    EXPECT_TRUE(names.emplace(word.name).second) << "named twice";
    EXPECT_NE(word.take, nullptr);
    EXPECT_FALSE(word.help.empty());
    // A word with a value says what a good one is; a word without one has
    // no default to take.
    EXPECT_EQ(word.valueName.empty(), word.wrongValue.empty());
    if (word.valueName.empty()) {
      EXPECT_TRUE(word.byDefault.empty());
    }
    // A default is a value its own row accepts.
    if (!word.byDefault.empty()) {
      StartOptions options;
      EXPECT_TRUE(word.take(word.byDefault, options));
    }
    // The values that the shells' completions offer are values the row
    // accepts, each listed once, and only a word with a value lists any.
    EXPECT_TRUE(word.values.empty() || !word.valueName.empty());
    std::set<std::string> taken;
    for (std::size_t start = 0; start < word.values.size();) {
      std::size_t end = std::min(word.values.find(' ', start), word.values.size());
      const std::string_view value = word.values.substr(start, end - start);
      StartOptions options;
      EXPECT_TRUE(word.take(value, options)) << value;
      EXPECT_TRUE(taken.emplace(value).second) << value << " listed twice";
      start = end + 1;
    }
  }
}

// The palette's names and its palettes are two lists in one order: each
// name gives its own palette, and another word gives none.
TEST(OptionTableTest, EachPaletteNameGivesItsPalette) {
  const struct {
    const char* name;
    Palette palette;
  } cases[] = {{"pc", Palette::kPc},
               {"terminal", Palette::kTerminal},
               {"MONO", Palette::kMono},
               {"green", Palette::kGreen},
               {"Amber", Palette::kAmber}};
  const OptionWord* palette = nullptr;
  for (const OptionWord& word : kOptionWords) {
    if (word.name == "--palette") palette = &word;
  }
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(std::size(cases), kPalettesByName.size());
  for (const auto& each : cases) {
    StartOptions options;
    options.palette = Palette::kPc == each.palette ? Palette::kMono : Palette::kPc;
    ASSERT_TRUE(palette->take(each.name, options)) << each.name;
    EXPECT_EQ(options.palette, each.palette) << each.name;
  }
  StartOptions options;
  for (const char* wrong : {"", "p", "pcx", "mono green", "red"}) {
    EXPECT_FALSE(palette->take(wrong, options)) << wrong;
  }
  EXPECT_EQ(ChoiceIndex("green", "pc green"), 1u);
  EXPECT_EQ(ChoiceIndex("blue", "pc green"), 2u);
}

// The rows an edition takes, in the table's order.
std::vector<const OptionWord*> RowsOf(Edition edition) {
  std::vector<const OptionWord*> rows;
  for (const OptionWord& word : kOptionWords) {
    if (word.editions.Takes(edition)) rows.push_back(&word);
  }
  return rows;
}

TEST(OptionTableTest, HelpLinesFitTheScreenAndLineUp) {
  for (const Edition edition : {Edition::kTerminal, Edition::kWindowsConsole, Edition::kWindow}) {
    const auto lines = OptionHelpLines(edition);
    const std::vector<const OptionWord*> rows = RowsOf(edition);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(OptionHelpLineCount(edition)));
    ASSERT_EQ(lines.size(), rows.size() + 3);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i]);
      EXPECT_LT(lines[i].size(), static_cast<std::size_t>(kColumns));
      if (i >= 1 && i <= rows.size()) {
        EXPECT_TRUE(lines[i].starts_with("  " + std::string(rows[i - 1]->name)));
        EXPECT_TRUE(lines[i].ends_with(std::string("  ") + std::string(rows[i - 1]->help)));
      }
    }
  }
}

// A page's help names the address words, the mode among them, and no
// option word of the command line.
TEST(OptionTableTest, PageHelpLinesNameTheAddressWords) {
  const auto lines = OptionHelpLines(Edition::kPage);
  const std::vector<const OptionWord*> rows = RowsOf(Edition::kPage);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(OptionHelpLineCount(Edition::kPage)));
  ASSERT_EQ(lines.size(), rows.size() + 5);
  EXPECT_TRUE(lines[1].starts_with("  mode=M  "));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_LT(lines[i].size(), static_cast<std::size_t>(kColumns));
    EXPECT_EQ(lines[i].find("--"), std::string::npos);
    EXPECT_EQ(lines[i].find("terminal,"), std::string::npos);
    if (i >= 2 && i <= rows.size() + 1) {
      const OptionWord& word = *rows[i - 2];
      EXPECT_TRUE(lines[i].starts_with("  " + std::string(word.name.substr(2))));
      EXPECT_TRUE(lines[i].ends_with(std::string(word.pageHelp.empty() ? word.help : word.pageHelp)));
    }
  }
}

}  // namespace
}  // namespace whirligo
