/*
 * Takes the --words option from a real file to the parsed command line. Each test writes a file to
 * the temporary folder, names it in an option word and looks at what ReadOptions returns: the
 * words in options.wordData, or a refusal that names the file.
 */
#include "app/words_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/option_environment.h"

namespace whirligo {
namespace {

// Binary mode keeps the line ends as given on each platform. The stream closes as the function
// returns, so the text is on disk before a test reads it; a file of that name from an earlier run
// is overwritten.
std::string WriteFile(const std::string& name, std::string_view text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream out(path, std::ios::binary);
  out << text;
  return path;
}

CommandLine ReadWithWords(const std::string& path) {
  const std::string word = "--words=" + path;
  return ReadOptions(nullptr, nullptr, {word});
}

TEST(WordsFileTest, AGoodFileReplacesTheBuiltInLists) {
  const std::string path = WriteFile("good_words.txt", "REACTOR, CORE, Coolant, ***\nPrimary, ***\nVenting, ***\n");
  const CommandLine line = ReadWithWords(path);
  ASSERT_EQ(line.refusal, "");
  EXPECT_EQ(line.options.wordData, "REACTOR, CORE, Coolant, ***\nPrimary, ***\nVenting, ***\n");
  // Kept in WHIRLIGO_OPTIONS too.
  const std::string kept = "--words=" + path;
  // The first argument is the environment variable's text, here with the same word in it and no
  // command line.
  EXPECT_EQ(ReadOptions(kept.c_str(), nullptr, {}).options.wordData, line.options.wordData);
}

TEST(WordsFileTest, RefusalsNameTheFileTheLineAndTheRule) {
  const std::string bad = WriteFile("bad_words.txt", "REACTOR, CORE, ***\nHot, ***\nVenting, ***\n");
  EXPECT_EQ(ReadWithWords(bad).refusal,
            "whirligo: words file '" + bad + "', line 2: the adjective 'Hot' is shorter than 4 characters");
  const std::string missing = ::testing::TempDir() + "no such words.txt";
  const std::string refusal = ReadWithWords(missing).refusal;
  // Only the start is compared, since the reason after the colon is not fixed here.
  EXPECT_TRUE(refusal.starts_with("whirligo: words file '" + missing + "' cannot be read: ")) << refusal;
  EXPECT_EQ(ReadWithWords(::testing::TempDir()).refusal,
            "whirligo: words file '" + ::testing::TempDir() + "' cannot be read: it is not a regular file");
  // The name is shown escaped.
  const std::string steering = ::testing::TempDir() + "x\x1b[2J";
  // The escape byte must appear as the four characters \x1b, so that printing the refusal cannot
  // send a control sequence to the terminal.
  EXPECT_NE(ReadWithWords(steering).refusal.find("x\\x1b[2J'"), std::string::npos);
  // A long file is read no further than one byte past the bound.
  const std::string longer = WriteFile("long_words.txt", std::string(kMaxWordDataBytes + 5000, ','));
  // 70536 bytes are written and 65537 read. The one extra byte is what lets the check tell a file
  // that is too long from one exactly at the bound.
  EXPECT_EQ(ReadWordsFile(longer).text.size(), kMaxWordDataBytes + 1);
  EXPECT_EQ(ReadWithWords(longer).refusal,
            "whirligo: words file '" + longer + "', line 1: the file is longer than 65536 bytes");
  // A refusal of another word comes first, and the file is not read.
  EXPECT_NE(ReadOptions(nullptr, nullptr, {"--words=" + bad, "--sped"}).refusal.find("'--sped'"), std::string::npos);
}

}  // namespace
}  // namespace whirligo
