// The display survives what a terminal can throw at it: random input bytes
// and storms of resizes. Afterwards the frame is right and Esc still ends it.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

// Byte strings a terminal may deliver: escape sequences complete and cut
// short, mouse reports, bracketed paste, NUL, UTF-8 and invalid 8-bit bytes.
// A lone Esc is the exit key, and Ctrl-C, Ctrl-Z and Ctrl-\ raise signals,
// so the random bytes leave those out; every Esc byte here has a follower.
const std::vector<std::string> kSequences = {
    "\x1b[A",           "\x1b[1;5C",
    "\x1b[1;",          "\x1bOP",
    "\x1b[15~",         "\x1b[2",
    "\x1b[M !!",        "\x1b[<0;10;5M",
    "\x1b[<64;3;3m",    "\x1b[200~pasted text\x1b[201~",
    "\x1b]0;t\x07",     "\x1bx",
    "\x1b[?1;2c",       std::string("\0", 1),
    "\xc3\xa9",         "\xe2\x96\x88",
    "\xf0\x9f\x98\x80", "\xff",
    "\x80\x80",         "\xc3",
    "\xed\xa0\x80",     "\x7f",
    "\x08\x09\x0b",
};

std::string RandomInput(std::mt19937& random) {
  std::string bytes;
  const int pieces = 1 + static_cast<int>(random() % 6);
  for (int i = 0; i < pieces; ++i) {
    if (random() % 2) {
      bytes += kSequences[random() % kSequences.size()];
    } else {
      unsigned char byte = static_cast<unsigned char>(random() % 256);
      if (byte == 0x1b || byte == 0x03 || byte == 0x1a || byte == 0x1c) byte = 'q';
      bytes += static_cast<char>(byte);
    }
  }
  // A cut-short sequence must not end a burst with its Esc alone.
  if (bytes.back() == '\x1b') bytes += '[';
  return bytes;
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  for (unsigned char byte : bytes) {
    char text[4];
    std::snprintf(text, sizeof text, "%02x", byte);
    hex += text;
    hex += ' ';
  }
  return hex;
}

bool FrameRight(TmuxSession& session, std::string* problem) {
  *problem = FrameProblem(session.Lines(), 25, false);
  return problem->empty();
}

// A whole frame after a redraw, then Esc ends the program cleanly.
void RedrawThenEndWithEsc(TmuxSession& session) {
  std::string problem;
  // V rewrites the bottom row; Space lays the screen out anew, frame whole.
  session.SendKeys({"Space"});
  ASSERT_TRUE(session.WaitFor([&] { return FrameRight(session, &problem); })) << problem << "\n" << session.Capture();
  EXPECT_FALSE(session.Dead());
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_FALSE(session.AlternateOn());
}

TEST(RobustnessEndToEnd, RandomInputBytesNeverBreakIt) {
  TmuxSession session({WHIRLIGO_BINARY});
  std::string problem;
  ASSERT_TRUE(session.WaitFor([&] { return FrameRight(session, &problem); })) << problem;
  std::mt19937 random(20261222);
  std::vector<std::string> sent;
  for (int burst = 0; burst < 1000; ++burst) {  // several seconds of input
    const std::string bytes = RandomInput(random);
    sent.push_back(Hex(bytes));
    session.SendBytes(bytes);
    ASSERT_FALSE(session.Dead()) << "ended after burst " << burst << " with status " << session.ExitStatus() << ": "
                                 << sent[sent.size() > 1 ? sent.size() - 2 : 0] << "/ " << sent.back() << "\n"
                                 << session.Capture();
  }
  RedrawThenEndWithEsc(session);
}

TEST(RobustnessEndToEnd, AResizeStormLeavesARightFrame) {
  TmuxSession session({WHIRLIGO_BINARY});
  std::string problem;
  ASSERT_TRUE(session.WaitFor([&] { return FrameRight(session, &problem); })) << problem;
  std::mt19937 random(42);
  for (int i = 0; i < 100; ++i) {
    int columns = 1 + static_cast<int>(random() % 300);
    int rows = 1 + static_cast<int>(random() % 100);
    if (i == 10) columns = rows = 1;
    if (i == 20) columns = 300, rows = 100;
    session.Resize(columns, rows);
  }
  session.Resize(80, 25);
  ASSERT_FALSE(session.Dead());
  ASSERT_TRUE(session.WaitFor([&] { return FrameRight(session, &problem); })) << problem << "\n" << session.Capture();
  RedrawThenEndWithEsc(session);
}

}  // namespace
}  // namespace whirligo::e2e
