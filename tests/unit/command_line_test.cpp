#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace whirligo {
namespace {

TEST(CommandTailTest, JoinsTrimsAndCapitalises) {
  const char* argv[] = {"whirligo", "  50", "help?", "x"};
  EXPECT_EQ(CommandTail(4, argv), "50 HELP? X");
  const char* none[] = {"whirligo"};
  EXPECT_EQ(CommandTail(1, none), "");
  const char* bytes[] = {"whirligo", "\xc3\xa9t\xff"};
  EXPECT_EQ(CommandTail(2, bytes), "\xc3\xa9T\xff");  // only a-z change
}

TEST(CommandTailTest, OptionsAreFoundBySubstring) {
  const struct {
    std::string tail;
    int lines;
    bool help;
    bool version;
  } cases[] = {
      {"", 25, false, false},           {"43", 43, false, false},    {"50", 50, false, false},
      {"43 50", 43, false, false},      {"50 43", 43, false, false}, {"143", 43, false, false},
      {"150", 50, false, false},        {"/?", 25, true, false},     {"-?", 25, true, false},
      {"50?", 50, true, false},         {"--HELP", 25, true, false}, {"-H", 25, true, false},
      {"--VERSION", 25, false, true},   {"HELLO", 25, false, false}, {"-HELP", 25, false, false},
      {"--VERSION ?", 25, true, false}, {"4 3", 25, false, false},   {"X--VERSION", 25, false, false},
  };
  for (const auto& c : cases) {
    const StartOptions options = ParseCommandTail(c.tail);
    EXPECT_EQ(options.screenLines, c.lines) << '"' << c.tail << '"';
    EXPECT_EQ(options.help, c.help) << '"' << c.tail << '"';
    EXPECT_EQ(options.version, c.version) << '"' << c.tail << '"';
  }
}

}  // namespace
}  // namespace whirligo
