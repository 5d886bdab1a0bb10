// The help screen and the exit lines reach a person as ordinary lines, in a
// pipe and on a terminal, and no full-screen mode is entered for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

using expected::HelpAndExitLines;
using expected::kExitLines;
using expected::OptionHelpAndExitLines;

struct PipedCase {
  const char* arguments;
  std::vector<std::string> lines;
};

TEST(HelpEndToEnd, PipedOutputIsExactlyTheLines) {
  const PipedCase cases[] = {
      {"'?'", HelpAndExitLines()},
      {"50 '?'", HelpAndExitLines()},
      {"--help", OptionHelpAndExitLines()},
      {"-h", OptionHelpAndExitLines()},
      {"43 --HELP --seed=50", OptionHelpAndExitLines()},
      {"--version", kExitLines},
  };
  for (const PipedCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string output;
    const int status = RunShell(std::string("'") + WHIRLIGO_BINARY + "' " + c.arguments + " | cat", &output);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(SplitLines(output), c.lines);
    EXPECT_EQ(output.back(), '\n');
    EXPECT_TRUE(IsAscii(output));
  }
}

TEST(HelpEndToEnd, OnATerminalTheHelpStandsAsOrdinaryLines) {
  TmuxSession session({WHIRLIGO_BINARY, "?"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_FALSE(session.AlternateOn());
  EXPECT_TRUE(session.CursorVisible());
  const std::vector<std::string> expected = HelpAndExitLines();
  const std::vector<std::string> lines = session.Lines();
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
  // Nothing but plain text went to the terminal: no alternate screen, no
  // cursor hiding, no colours.
  ASSERT_TRUE(session.WaitFor([&] { return session.RawOutput().find("gullible") != std::string::npos; }));
  EXPECT_EQ(session.RawOutput().find('\x1b'), std::string::npos);
}

// The help with the option words is taller than a 25-row terminal: it
// scrolls there as any long output does, and none of it is lost.
TEST(HelpEndToEnd, TheOptionHelpReachesA25RowTerminalWhole) {
  TmuxSession session({WHIRLIGO_BINARY, "--help"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_FALSE(session.AlternateOn());
  ASSERT_TRUE(session.WaitFor([&] { return session.RawOutput().find("02-Sep-92") != std::string::npos; }));
  const std::string output = session.RawOutput();
  EXPECT_EQ(output.find('\x1b'), std::string::npos);
  std::vector<std::string> lines = SplitLines(output);
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  EXPECT_EQ(lines, OptionHelpAndExitLines());
}

}  // namespace
}  // namespace whirligo::e2e
