// Command tails far beyond any usual length, and tails with bytes that are no
// valid text, behave as the substring rules say and never crash it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

constexpr int kHelpAndExitLineCount = 18;

// About a megabyte of tail in 16 arguments (one argument may hold at most
// 128 KiB), with `marker` in the middle of the ninth.
std::vector<std::string> MegabyteTail(const std::string& marker) {
  std::vector<std::string> argv = {WHIRLIGO_BINARY};
  for (int i = 0; i < 16; ++i) {
    std::string word(65536, i % 2 ? 'x' : 'Y');
    if (i == 8) word.insert(word.size() / 2, marker);
    argv.push_back(word);
  }
  return argv;
}

TEST(CommandTailEndToEnd, AMegabyteTailWithAQuestionMarkShowsTheHelp) {
  std::string output;
  EXPECT_EQ(RunProgram(MegabyteTail("/?"), &output), 0);
  const std::vector<std::string> lines = SplitLines(output);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kHelpAndExitLineCount));
  EXPECT_EQ(lines.front(), "Whirligo command line options:");
  EXPECT_EQ(lines.back(), "Last Updated:02-Sep-92");
}

TEST(CommandTailEndToEnd, InvalidBytesAroundTheOptionsChangeNothing) {
  for (const std::string& tail : {std::string("\xff\xfe?"), std::string("\xc3?\x80"),
                                  std::string("4\xff"
                                              "3 ?")}) {
    std::string output;
    EXPECT_EQ(RunProgram({WHIRLIGO_BINARY, tail}, &output), 0);
    EXPECT_EQ(SplitLines(output).size(), static_cast<std::size_t>(kHelpAndExitLineCount));
  }
  // The word --help inside an argument: the help that lists the option words.
  {
    std::string output;
    EXPECT_EQ(RunProgram({WHIRLIGO_BINARY, "\x01\x7f --help"}, &output), 0);
    EXPECT_EQ(SplitLines(output).size(), expected::OptionHelpAndExitLines().size());
  }
  std::string output;
  EXPECT_EQ(RunProgram({WHIRLIGO_BINARY, "\xff--version\xfe"}, &output), 1)
      << "not the word --version: the display, which needs a terminal";
}

// In a terminal: 50 rows from a "50" hidden in a megabyte of tail and
// invalid bytes.
TEST(CommandTailEndToEnd, AMegabyteTailSelectsTheRowsItNames) {
  char pattern[] = "/tmp/whirligo-tail-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string directory = pattern;
  {
    std::ofstream file(directory + "/tail", std::ios::binary);
    const std::vector<std::string> argv = MegabyteTail(
        "\xff"
        "50\xfe");
    for (std::size_t i = 1; i < argv.size(); ++i) file << argv[i] << ' ';
  }
  TmuxOptions options;
  options.rows = 50;
  {
    TmuxSession session({"sh", "-c", "exec \"$0\" $(cat \"$1\")", WHIRLIGO_BINARY, directory + "/tail"}, options);
    ASSERT_TRUE(session.WaitFor([&] {
      const std::string bottom = session.Row(50);
      return Slice(bottom, 1, 1) == "╚" && Slice(bottom, 80, 1) == "╝";
    })) << session.Capture();
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForExit());
    EXPECT_EQ(session.ExitStatus(), 0);
  }
  std::string ignored;
  RunProgram({"rm", "-rf", directory}, &ignored);
}

}  // namespace
}  // namespace whirligo::e2e
