// The colours as the terminal and the user ask for them: the PC's exact
// colours where the terminal takes direct colour, and none where the
// terminal's own palette is asked for.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

// Every direct colour the output sets, as "38;2;r;g;b" or "48;2;r;g;b".
std::set<std::string> DirectColours(const std::string& output) {
  static const std::regex kDirect("\x1b\\[([34]8;2;\\d+;\\d+;\\d+)m");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), kDirect); it != std::sregex_iterator(); ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

// The PC's 16 colours as the VGA shows them.
const std::set<std::string> kVga = {"0;0;0",     "0;0;170",     "0;170;0",    "0;170;170",  "170;0;0",   "170;0;170",
                                    "170;85;0",  "170;170;170", "85;85;85",   "85;85;255",  "85;255;85", "85;255;255",
                                    "255;85;85", "255;85;255",  "255;255;85", "255;255;255"};

TEST(ColourChoiceEndToEnd, DirectColourGivesThePcsExactColours) {
  struct Case {
    const char* name;
    std::string term;
    std::vector<std::string> environment;
  };
  const Case cases[] = {
      {"COLORTERM=truecolor", "tmux-256color", {"COLORTERM=truecolor"}},
      {"COLORTERM=24bit", "tmux-256color", {"COLORTERM=24bit"}},
      {"the RGB flag of xterm-direct", "xterm-direct", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TmuxOptions options;
    options.term = c.term;
    options.environment = c.environment;
    const std::string output = OutputOfARun({WHIRLIGO_BINARY}, options);
    const std::set<std::string> colours = DirectColours(output);
    // The white frame, and the backgrounds among blue, cyan, magenta and
    // light grey.
    EXPECT_EQ(colours.count("38;2;255;255;255"), 1u);
    bool background = false;
    for (const char* back : {"0;0;170", "0;170;170", "170;0;170", "170;170;170"}) {
      background = background || colours.count(std::string("48;2;") + back) == 1;
    }
    EXPECT_TRUE(background);
    for (const std::string& colour : colours) EXPECT_EQ(kVga.count(colour.substr(5)), 1u) << colour;
    EXPECT_EQ(output.find("\x1b[38;5;"), std::string::npos);
    EXPECT_EQ(output.find("\x1b[48;5;"), std::string::npos);
  }
}

// Direct colour is for the PC palette only: --palette=terminal keeps the
// terminal's own 16, and without a sign of direct colour nothing changes.
TEST(ColourChoiceEndToEnd, DirectColourOnlyForThePcPaletteOfADirectColourTerminal) {
  {
    SCOPED_TRACE("COLORTERM=truecolor --palette=terminal");
    TmuxOptions options;
    options.environment = {"COLORTERM=truecolor"};
    const std::string output = OutputOfARun({WHIRLIGO_BINARY, "--palette=terminal"}, options);
    EXPECT_TRUE(DirectColours(output).empty());
    EXPECT_NE(output.find("\x1b[97m"), std::string::npos);
  }
  {
    SCOPED_TRACE("COLORTERM=256color");
    TmuxOptions options;
    options.environment = {"COLORTERM=256color"};
    const std::string output = OutputOfARun({WHIRLIGO_BINARY}, options);
    EXPECT_TRUE(DirectColours(output).empty());
    EXPECT_NE(output.find("\x1b[38;5;231m"), std::string::npos);
  }
}

// A phosphor on a direct-colour terminal: its two tones exactly, the full
// one for the bright frame, on black; the cells as tmux keeps them too.
TEST(ColourChoiceEndToEnd, APhosphorShowsItsTwoTonesOnBlack) {
  struct Case {
    const char* palette;
    std::string full;
    std::string dim;
  };
  const Case cases[] = {{"green", "51;255;51", "31;153;31"}, {"amber", "255;176;0", "153;106;0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.palette);
    TmuxOptions options;
    options.environment = {"COLORTERM=truecolor"};
    TmuxSession session({WHIRLIGO_BINARY, std::string("--palette=") + c.palette, "--seed=1"}, options);
    StartDisplay(session);
    // The frame, bright, and the panels, dim or bright (seed 1 has a black
    // panel, which shows dim).
    const std::string cells = session.Capture(true);
    const std::set<std::string> shown = DirectColours(cells);
    EXPECT_EQ(shown.count("38;2;" + c.full), 1u) << cells;
    for (const std::string& colour : shown) {
      EXPECT_TRUE(colour == "38;2;" + c.full || colour == "38;2;" + c.dim || colour == "48;2;0;0;0") << colour;
    }
    session.SendKeys({"Escape"});
    ASSERT_TRUE(session.WaitForExit());
    const std::string output = session.RawOutput();
    const std::set<std::string> sent = DirectColours(output);
    EXPECT_EQ(sent, (std::set<std::string>{"38;2;" + c.full, "38;2;" + c.dim, "48;2;0;0;0"}));
    EXPECT_EQ(output.find("\x1b[38;5;"), std::string::npos);
  }
}

}  // namespace
}  // namespace whirligo::e2e
