// What the environment asks for: option words kept in WHIRLIGO_OPTIONS,
// read before the command line's and as strictly, and NO_COLOR, which means
// no colours unless a palette word is given.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

// The output of a run with these settings in its environment.
std::string OutputWithEnvironment(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  TmuxOptions options;
  options.environment = environment;
  return OutputOfARun(argv, options);
}

// Whether any SGR sequence of the output sets a colour (30-49, 90-107, or
// the 38/48 forms); bold and the reset are no colours.
bool SetsAColour(const std::string& output) {
  static const std::regex kSgr("\x1b\\[([0-9;:]*)m");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), kSgr); it != std::sregex_iterator(); ++it) {
    const std::string parameters = (*it)[1];
    std::size_t at = 0;
    while (at <= parameters.size()) {
      const std::size_t end = std::min(parameters.find_first_of(";:", at), parameters.size());
      const std::string parameter = parameters.substr(at, end - at);
      if (!parameter.empty()) {
        const int value = std::stoi(parameter);
        if ((value >= 30 && value <= 49) || (value >= 90 && value <= 107)) return true;
      }
      at = end + 1;
    }
  }
  return false;
}

TEST(OptionEnvironmentEndToEnd, NoColorMeansNoColoursUnlessAPaletteWordIsGiven) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    bool colours;
  };
  const Case cases[] = {
      {"NO_COLOR=1", {}, {"NO_COLOR=1"}, false},
      {"NO_COLOR=1 --palette=pc", {"--palette=pc"}, {"NO_COLOR=1"}, true},
      {"NO_COLOR=1 --palette=terminal", {"--palette=terminal"}, {"NO_COLOR=1"}, true},
      {"NO_COLOR=1, WHIRLIGO_OPTIONS=--palette=pc", {}, {"NO_COLOR=1", "WHIRLIGO_OPTIONS=--palette=pc"}, true},
      {"NO_COLOR empty", {}, {"NO_COLOR="}, true},
      {"--palette=mono", {"--palette=mono"}, {}, false},
      {"--palette=mono, COLORTERM=truecolor", {"--palette=MONO"}, {"COLORTERM=truecolor"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> argv = {WHIRLIGO_BINARY};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    const std::string output = OutputWithEnvironment(argv, c.environment);
    EXPECT_EQ(SetsAColour(output), c.colours);
    // The frame is white, bright: bold where there are no colours.
    if (!c.colours) {
      EXPECT_NE(output.find("\x1b[1m"), std::string::npos);
    }
  }
}

TEST(OptionEnvironmentEndToEnd, KeptOptionWordsAreReadBeforeTheCommandLine) {
  // --fit from the variable fills a 132x43 terminal.
  TmuxOptions options;
  options.columns = 132;
  options.rows = 43;
  options.environment = {"WHIRLIGO_OPTIONS=  --fit\t--speed 2 "};
  TmuxSession session({WHIRLIGO_BINARY}, options);
  std::string problem;
  ASSERT_TRUE(session.WaitFor([&] {
    problem = FrameProblem(session.Lines(), 43, false, 132);
    return problem.empty();
  })) << problem
      << "\n"
      << session.Capture();
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);

  // The command line wins: its palette over the variable's.
  const std::string output =
      OutputWithEnvironment({WHIRLIGO_BINARY, "--palette=pc"}, {"WHIRLIGO_OPTIONS=--palette=mono --exit-after=30"});
  EXPECT_TRUE(SetsAColour(output));
}

TEST(OptionEnvironmentEndToEnd, ABadKeptWordIsRefusedFirstNamingTheVariable) {
  struct Case {
    const char* value;      // for sh, in single quotes
    const char* arguments;  // the command line
    const char* named;
  };
  const Case cases[] = {
      {"--bogus", "", "'--bogus'"},
      {"--fit --speed", "--fit", "'--speed'"},  // a value the variable lacks is not taken from the line
      {"--speed=99", "--help", "'--speed=99'"},
      {"50", "", "'50'"},  // no option word
      {"--fit -- 43", "", "'--'"},
      {"--\x1b]0;x\x07", "", "'--\\x1b]0;x\\x07'"},
  };
  const std::string binary = std::string("'") + WHIRLIGO_BINARY + "' ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string command = std::string("WHIRLIGO_OPTIONS='") + c.value + "' " + binary + c.arguments;
    std::string standardError;
    EXPECT_EQ(RunShell(command + " 2>&1 >/dev/null", &standardError), 2);
    const std::vector<std::string> lines = SplitLines(standardError);
    ASSERT_EQ(lines.size(), 1u) << standardError;
    EXPECT_NE(lines[0].find("WHIRLIGO_OPTIONS"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("whirligo --help"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\x1b'), std::string::npos);
    std::string standardOutput;
    EXPECT_EQ(RunShell(command + " 2>/dev/null", &standardOutput), 2);
    EXPECT_EQ(standardOutput, "");
  }
  // Blanks alone, or no variable, change nothing.
  std::string output;
  EXPECT_EQ(RunShell("WHIRLIGO_OPTIONS=' ' " + binary + "--version", &output), 0);
  EXPECT_NE(output.find("Version: "), std::string::npos);
}

// The variable's text is split at blanks and nothing else: no shell, no
// file-name patterns, no expansions.
TEST(OptionEnvironmentEndToEnd, TheVariableIsOnlySplitAtBlanks) {
  const std::string binary = std::string("'") + WHIRLIGO_BINARY + "' ";
  for (const char* value : {"--seed=$(id)", "--seed=*", "--seed=\"1\"", "--seed=`id`"}) {
    SCOPED_TRACE(value);
    std::string standardError;
    const std::string command = std::string("cd / && WHIRLIGO_OPTIONS='") + value + "' " + binary + "--version";
    EXPECT_EQ(RunShell(command + " 2>&1 >/dev/null", &standardError), 2);
    EXPECT_NE(standardError.find(std::string("'") + value + "'"), std::string::npos) << standardError;
  }
}

}  // namespace
}  // namespace whirligo::e2e
