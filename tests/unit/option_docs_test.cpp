// The README's and the man page's tables of option words name exactly the
// words of the option table, and the man page states the program's version.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "app/option_table.h"
#include "app/version.h"

namespace whirligo {
namespace {

std::string ReadSource(const std::string& path) {
  std::ifstream file(std::string(WHIRLIGO_SOURCE_DIR) + "/" + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::set<std::string> TableWords() {
  std::set<std::string> words;
  for (const OptionWord& word : kOptionWords) words.emplace(word.name);
  return words;
}

// "--speed=F" and "--speed" both name --speed.
std::string WordOf(std::string_view text) {
  std::size_t end = 2;
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '-')) ++end;
  return std::string(text.substr(0, end));
}

// Rows whose first cell starts with a code span of an option word:
// "| `--speed=F` | ... |", "| `--palette=pc` or `--palette=terminal` | ... |".
// Every option word in code spans of such a first cell counts.
std::set<std::string> ReadmeWords(const std::string& readme) {
  std::set<std::string> words;
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line[start] != '|') continue;
    const std::size_t first = line.find_first_not_of(' ', start + 1);
    if (first == std::string::npos || line.compare(first, 3, "`--") != 0) continue;
    const std::size_t cellEnd = line.find('|', start + 1);
    const std::string cell =
        line.substr(start + 1, cellEnd == std::string::npos ? std::string::npos : cellEnd - start - 1);
    for (std::size_t open = cell.find('`'); open != std::string::npos;) {
      const std::size_t close = cell.find('`', open + 1);
      if (close == std::string::npos) break;
      const std::string_view span = std::string_view(cell).substr(open + 1, close - open - 1);
      if (span.starts_with("--") && span.size() > 2) words.insert(WordOf(span));
      open = cell.find('`', close + 1);
    }
  }
  return words;
}

// In the OPTIONS section, the tags of .TP entries set in bold:
// ".B \-\-fit", ".BI \-\-speed= F", ".BR \-\-palette=pc ...".
std::set<std::string> ManPageWords(const std::string& page) {
  std::set<std::string> words;
  std::istringstream lines(page);
  bool inOptions = false;
  bool tag = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".SH")) {
      inOptions = line.find("OPTIONS") != std::string::npos;
      tag = false;
      continue;
    }
    if (!inOptions) continue;
    if (line.starts_with(".TP")) {
      tag = true;
      continue;
    }
    if (!tag) continue;
    tag = false;
    std::string argument;
    for (const char* macro : {".BI ", ".BR ", ".B "}) {
      if (line.starts_with(macro)) {
        argument = line.substr(std::string_view(macro).size());
        break;
      }
    }
    if (!argument.empty() && argument.front() == '"') argument.erase(0, 1);
    std::string plain;  // \- is a hyphen
    for (std::size_t i = 0; i < argument.size(); ++i) {
      if (argument[i] == '\\' && i + 1 < argument.size() && argument[i + 1] == '-') {
        plain += '-';
        ++i;
      } else {
        plain += argument[i];
      }
    }
    if (plain.starts_with("--") && plain.size() > 2) words.insert(WordOf(plain));
  }
  return words;
}

TEST(OptionDocsTest, TheReadersFindTheWordsOfEachForm) {
  EXPECT_EQ(
      ReadmeWords("| Word | Effect |\n|---|---|\n| `--speed=F` | pace |\n"
                  "  | `--palette=pc` or `--palette=terminal` | colours |\n| `--help` (or the word `-h`) | help |\n"
                  "| the same at `--speed=0.25` | bytes |\n| `--fit`|\n"),
      (std::set<std::string>{"--speed", "--palette", "--help", "--fit"}));
  EXPECT_EQ(ManPageWords(".SH SYNOPSIS\n.TP\n.B \\-\\-nothing\n.SH OPTIONS\n.TP\n.B 43\n.PP\n.B \\-\\-\nalone\n"
                         ".TP\n.BI \\-\\-exit\\-after= S\n.TP\n.BR \\-\\-palette=pc \" or \" \\-\\-palette=terminal\n"
                         ".TP\n.B \"\\-\\-fit\"\n.SH KEYS\n.TP\n.B \\-\\-esc\n"),
            (std::set<std::string>{"--exit-after", "--palette", "--fit"}));
}

TEST(OptionDocsTest, TheReadmeTableNamesTheOptionWords) {
  const std::string readme = ReadSource("README.md");
  ASSERT_FALSE(readme.empty());
  EXPECT_EQ(ReadmeWords(readme), TableWords());
}

TEST(OptionDocsTest, TheManPageNamesTheOptionWords) {
  const std::string page = ReadSource("docs/whirligo.1");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(ManPageWords(page), TableWords());
}

TEST(OptionDocsTest, TheManPageStatesTheVersion) {
  const std::string page = ReadSource("docs/whirligo.1");
  const std::string firstLine = page.substr(0, page.find('\n'));
  ASSERT_TRUE(firstLine.starts_with(".TH ")) << firstLine;
  EXPECT_NE(firstLine.find(std::string("\"Whirligo ") + kVersionText + "\""), std::string::npos) << firstLine;
}

}  // namespace
}  // namespace whirligo
