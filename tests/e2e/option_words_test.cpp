// The option words in the real program: a timed exit, the screensaver, a
// seed that repeats the first screen, and refused words.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "own_terminal.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

using expected::kExitLines;

// The exit lines at the top left of an otherwise empty normal screen.
void ExpectExitLinesAlone(TmuxSession& session) {
  EXPECT_FALSE(session.AlternateOn());
  EXPECT_TRUE(session.CursorVisible());
  const std::vector<std::string> lines = session.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), kExitLines) << session.Capture();
  for (std::size_t row = 3; row < lines.size(); ++row) EXPECT_EQ(lines[row], "") << "row " << row + 1;
}

TEST(OptionWordsEndToEnd, ExitAfterEndsOnTimeAsEscDoes) {
  const auto started = std::chrono::steady_clock::now();
  TmuxSession session({WHIRLIGO_BINARY, "--exit-after", "2"});
  ASSERT_TRUE(session.WaitForExit(20s)) << session.Capture();
  // The program's own time starts after this test's, so the time it ran can
  // only be longer here.
  EXPECT_GE(std::chrono::steady_clock::now() - started, 2s);
  EXPECT_EQ(session.ExitStatus(), 0);
  ExpectExitLinesAlone(session);
  // The display did run: the full screen opened and the frame was drawn.
  const std::string output = session.RawOutput();
  EXPECT_NE(output.find("╔"), std::string::npos);
  EXPECT_NE(output.find("\x1b[?1049h"), std::string::npos);
}

TEST(OptionWordsEndToEnd, InScreensaverModeALetterEnds) {
  TmuxSession session({WHIRLIGO_BINARY, "--screensaver"});
  ASSERT_TRUE(session.WaitFor([&] { return ShowsClock(session); })) << session.Capture();
  session.SendKeys({"x"});
  ASSERT_TRUE(session.WaitForExit()) << session.Capture();
  EXPECT_EQ(session.ExitStatus(), 0);
  ExpectExitLinesAlone(session);
}

// With --quiet-exit every way out leaves the terminal's normal screen empty,
// at the prompt, with status 0.
TEST(OptionWordsEndToEnd, AQuietExitLeavesAnEmptyScreen) {
  const struct {
    std::vector<std::string> argv;
    const char* key;  // none: the run ends on its own
  } cases[] = {
      {{WHIRLIGO_BINARY, "--quiet-exit"}, "Escape"},
      {{WHIRLIGO_BINARY, "--quiet-exit", "--screensaver", "50"}, "x"},
      {{WHIRLIGO_BINARY, "--exit-after=1", "--quiet-exit"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argv.back());
    TmuxSession session(c.argv);
    StartDisplay(session);
    if (c.key != nullptr) session.SendKeys({c.key});
    ASSERT_TRUE(session.WaitForExit(20s)) << session.Capture();
    EXPECT_EQ(session.ExitStatus(), 0);
    EXPECT_FALSE(session.AlternateOn());
    EXPECT_TRUE(session.CursorVisible());
    const std::vector<std::string> lines = session.Lines();
    for (std::size_t row = 0; row < lines.size(); ++row) EXPECT_EQ(lines[row], "") << "row " << row + 1;
  }
}

// The first screen a run shows is the first frame it writes: the first
// layout and the panels' first fill, before any tick (so before the clock
// line and the first animation step). What the terminal is sent up to the
// end of that frame must be the same, byte for byte, for the same seed. The
// frame's end is its synchronized-output mark, on a terminal that says it
// knows them.
std::string FirstFrame(const std::string& seed) {
  PtyOptions options;
  options.arguments = {"--seed=" + seed};
  OwnTerminal terminal(options);
  static constexpr char kEndOfFrame[] = "\x1b[?2026l";
  std::string output;
  const bool framed = terminal.ReadUntil([&] {
    output = terminal.Output();
    return output.find(kEndOfFrame) != std::string::npos;
  });
  EXPECT_TRUE(framed) << output;
  terminal.Type("\x1b");
  EXPECT_TRUE(terminal.ReadUntil([&] { return !terminal.Running(); }));
  if (!framed) return std::string();
  return output.substr(0, output.find(kEndOfFrame) + sizeof kEndOfFrame - 1);
}

TEST(OptionWordsEndToEnd, TheSameSeedGivesTheSameFirstScreen) {
  const std::string first = FirstFrame("2024");
  ASSERT_NE(first.find("╔"), std::string::npos) << "the first frame holds the frame";
  ASSERT_NE(first.find("╝"), std::string::npos);
  EXPECT_TRUE(first == FirstFrame("2024")) << "the same seed, another first screen";
  EXPECT_FALSE(first == FirstFrame("2025")) << "another seed, the same first screen";
}

struct RefusedCase {
  const char* arguments;  // for sh
  const char* named;      // the text the line must name
};

TEST(OptionWordsEndToEnd, ARefusedWordGivesStatus2AndOneLineOnStandardError) {
  const RefusedCase cases[] = {
      {"--sped 5", "'--sped'"},
      {"50 --speed=abc", "'--speed=abc'"},
      {"--speed nan", "'--speed nan'"},
      {"--seed=-1 ?", "'--seed=-1'"},
      {"--exit-after=0", "'--exit-after=0'"},
      {"--help --exit-after", "'--exit-after'"},
      {"--scale=2", "'--scale=2' has no effect in a terminal"},
      {"--kinds=shade,nope",
       "'--kinds=shade,nope': the kinds are a comma list of bars, percent, hexdump, shade, snake, bouncer and "
       "progress"},
      {"'--\x1b[2J\x1b]0;x\x07'", "'--\\x1b[2J\\x1b]0;x\\x07'"},
  };
  const std::string binary = std::string("'") + WHIRLIGO_BINARY + "' ";
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::string standardError;
    EXPECT_EQ(RunShell(binary + c.arguments + " 2>&1 >/dev/null", &standardError), 2);
    const std::vector<std::string> lines = SplitLines(standardError);
    ASSERT_EQ(lines.size(), 1u) << standardError;
    EXPECT_EQ(standardError.back(), '\n');
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("whirligo --help"), std::string::npos) << lines[0];
    EXPECT_TRUE(IsAscii(lines[0]));
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
    std::string standardOutput;
    EXPECT_EQ(RunShell(binary + c.arguments + " 2>/dev/null", &standardOutput), 2);
    EXPECT_EQ(standardOutput, "");
  }
}

// On a terminal too the refusal comes first: no full screen, no colour,
// only the line.
TEST(OptionWordsEndToEnd, ARefusedWordOnATerminalOpensNoScreen) {
  TmuxOptions options;
  options.columns = 132;  // the whole line on one row
  TmuxSession session({WHIRLIGO_BINARY, "--speed=11"}, options);
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 2);
  EXPECT_EQ(session.Lines()[0],
            "whirligo: option word '--speed=11': the speed is a number from 0.1 to 10; see whirligo --help");
  EXPECT_EQ(session.Lines()[1], "");
  ASSERT_TRUE(session.WaitFor([&] { return session.RawOutput().find("--help") != std::string::npos; }));
  EXPECT_EQ(session.RawOutput().find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace whirligo::e2e
