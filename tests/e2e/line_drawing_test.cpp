// Outside UTF-8 the frame is drawn with the terminal's line-drawing set, but
// only with the part of it that every DEC-compatible terminal has (the
// VT100's rules, corners and board): an entry for a terminal inside another
// (screen, tmux) names more than the terminal outside may draw. The solid
// block is a space in reverse video.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "own_terminal.h"

namespace whirligo::e2e {
namespace {

// The characters written while the line-drawing set is on (between SO and
// SI, screen's smacs and rmacs), control sequences left out.
std::string LineDrawingCharacters(const std::string& output) {
  std::string characters;
  bool on = false;
  for (std::size_t i = 0; i < output.size(); ++i) {
    const char c = output[i];
    if (c == '\x0e' || c == '\x0f') {
      on = c == '\x0e';
    } else if (c == '\x1b' && i + 1 < output.size()) {
      // ESC [ ... final, or ESC and one byte (ESC ( B: two).
      if (output[i + 1] == '[') {
        i += 2;
        while (i < output.size() && (output[i] < 0x40 || output[i] > 0x7e)) ++i;
      } else {
        i += output[i + 1] == '(' || output[i + 1] == ')' ? 2 : 1;
      }
    } else if (on && c >= 0x20 && c < 0x7f) {
      characters += c;
    }
  }
  return characters;
}

TEST(LineDrawingEndToEnd, OnlyTheVt100SetOutsideUtf8) {
  for (const char* term : {"screen-256color", "tmux-256color"}) {
    SCOPED_TRACE(term);
    PtyOptions options;
    options.term = term;
    options.lang.assign(1, 'C');  // not = "C", which GCC 12 at -O2 takes for an overflow
    OwnTerminal terminal(options);
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Output().find("\x0elqq") != std::string::npos; }));
    // Several screens, so that many kinds of panel are drawn.
    for (int i = 0; i < 8; ++i) {
      terminal.Type(" ");
      terminal.Read(std::chrono::milliseconds(60));
    }
    terminal.Type("\x1b");
    ASSERT_TRUE(terminal.ReadUntil([&] { return !terminal.Running(); }));
    const std::string drawn = LineDrawingCharacters(terminal.Output());
    const std::set<char> letters(drawn.begin(), drawn.end());
    for (const char letter : letters) {
      EXPECT_NE(std::string("jklmnqtuvwxa").find(letter), std::string::npos) << "'" << letter << "'";
    }
    for (const char letter : std::string("lkmjqx")) EXPECT_TRUE(letters.count(letter)) << "'" << letter << "'";
    // The solid block, where one was drawn, is a reverse-video space.
    EXPECT_EQ(terminal.Output().find('\xdb'), std::string::npos);
  }
}

}  // namespace
}  // namespace whirligo::e2e
