// What terminals answer to the display's questions, however it comes: long,
// split, sent twice, late, in 8-bit form; and the answers of terminals that
// cannot run here, each from a recording of its answers or its source. Under
// --screensaver, where any key ends the display, it keeps running; the
// synchronized-output marks follow the answer; and nothing is left in the
// terminal's input for the shell.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "own_terminal.h"

namespace whirligo::e2e {
namespace {

using std::chrono::milliseconds;

constexpr char kBeginMark[] = "\x1b[?2026h";
constexpr char kAttributesQuestion[] = "\x1b[c";
// xterm 379's answer to device attributes, 35 bytes.
const std::string kXtermAttributes = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";
// xterm's Shift-F3, the same bytes as a position report.
constexpr char kShiftF3[] = "\x1b[1;2R";

bool QuestionsRead(OwnTerminal& terminal) {
  return terminal.ReadUntil([&] { return terminal.Output().find(kAttributesQuestion) != std::string::npos; });
}

// Still running after `time` of reading.
bool KeepsRunning(OwnTerminal& terminal, milliseconds time) {
  return !terminal.ReadUntil([&] { return !terminal.Running(); }, time);
}

// Ended with status 0, nothing left in the terminal's input and nothing
// echoed by it after the end.
void ExpectACleanEnd(OwnTerminal& terminal) {
  ASSERT_TRUE(terminal.ReadUntil([&] { return !terminal.Running(); }));
  EXPECT_EQ(terminal.Status(), 0);
  const std::size_t end = terminal.Output().size();
  terminal.Read(milliseconds(50));
  EXPECT_EQ(terminal.InputWaiting(), 0);
  EXPECT_EQ(terminal.Output().find("^["), std::string::npos) << "echoed after the end";
  EXPECT_EQ(terminal.Output().size(), end);
}

std::string LongAttributes(std::size_t length) {
  std::string answer = "\x1b[?1";
  while (answer.size() + 3 < length) answer += ";22";
  return answer + "c";
}

// Answers sent by the test itself once the questions are read, in pieces
// 100 ms apart.
TEST(TerminalAnswersEndToEnd, NoAnswerEndsTheScreensaver) {
  const struct {
    const char* name;
    const char* lang;
    std::vector<std::string> pieces;
  } cases[] = {
      {"xterm's long answer", "C.UTF-8", {"\x1b[?2026;0$y\x1b[1;2R" + kXtermAttributes}},
      {"a 300-byte answer", "C.UTF-8", {"\x1b[?2026;2$y\x1b[1;2R" + LongAttributes(300)}},
      {"a position sent twice", "C.UTF-8", {"\x1b[?2026;2$y\x1b[1;2R\x1b[1;2R\x1b[?62;22c"}},
      {"a position after the sentinel", "C.UTF-8", {"\x1b[?2026;2$y\x1b[1;2R\x1b[?62;22c", "\x1b[1;2R"}},
      {"answers again, late", "C.UTF-8", {"\x1b[?2026;2$y\x1b[1;2R\x1b[?62;22c", "\x1b[?2026;2$y" + kXtermAttributes}},
      {"split 100 ms after its Esc", "C.UTF-8", {"\x1b", "[?2026;2$y\x1b[1;2R\x1b", "[?62;22c"}},
      {"8-bit answers under LANG=C", "C", {"\x9b?2026;2$y\x9b?64;1;2;6;9;15;16;17;18;21;22;28c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyOptions options;
    options.arguments = {"--screensaver"};
    options.lang = c.lang;
    options.answers = {"", "", "", {}};
    OwnTerminal terminal(options);
    ASSERT_TRUE(QuestionsRead(terminal));
    for (const std::string& piece : c.pieces) {
      terminal.Type(piece);
      ASSERT_TRUE(KeepsRunning(terminal, milliseconds(100)));
    }
    ASSERT_TRUE(KeepsRunning(terminal, milliseconds(1000)));
    // A second after the answers, the same bytes as a position report are
    // the key they are.
    terminal.Type(kShiftF3);
    ExpectACleanEnd(terminal);
  }
}

// Shift-F3 pressed every 0.2 s from 0.1 s after the answers: the presses
// within the window of the answered position are taken for the terminal's
// repeats of it, but the window does not last, and a press soon ends the
// screensaver.
TEST(TerminalAnswersEndToEnd, ShiftF3PressedOverAndOverEndsTheScreensaver) {
  PtyOptions options;
  options.arguments = {"--screensaver"};
  OwnTerminal terminal(options);
  ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.AnsweredAt() != OwnTerminal::Clock::time_point{}; }));
  const OwnTerminal::Clock::time_point first = terminal.AnsweredAt() + milliseconds(100);
  bool ended = false;
  for (int press = 0; press < 7 && !ended; ++press) {
    const OwnTerminal::Clock::time_point at = first + milliseconds(200) * press;
    ended = terminal.ReadUntil([&] { return !terminal.Running(); },
                               std::chrono::duration_cast<milliseconds>(at - OwnTerminal::Clock::now()));
    if (!ended) terminal.Type(kShiftF3);
  }
  ExpectACleanEnd(terminal);
  EXPECT_LE(OwnTerminal::Clock::now() - first, milliseconds(1200));
}

// Control strings of every kind that a terminal may send unasked (an APC
// answer to a graphics query, a PM, an SOS) are read to their end and
// dropped: the screensaver goes on.
TEST(TerminalAnswersEndToEnd, ControlStringsOfEveryKindAreNoKeys) {
  PtyOptions options;
  options.arguments = {"--screensaver"};
  OwnTerminal terminal(options);
  ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Output().find("╔") != std::string::npos; }));
  for (const std::string string : {"\x1b_Gi=31;OK\x1b\\", "\x1b^note\x1b\\", "\x1bXstart\x1b\\",
                                   "\x1b]11;rgb:0000/0000/0000\x07", "\x1bP1$r0m\x1b\\"}) {
    terminal.Type(string);
    ASSERT_TRUE(KeepsRunning(terminal, milliseconds(400)));
  }
  terminal.Type("x");
  ExpectACleanEnd(terminal);
}

// Terminals that cannot run here, as recordings of their automatic answers
// or their source show they answer the three questions (mode 2026, the
// position after one ambiguous-width glyph, device attributes); "" is no
// answer. The recordings are ucs-detect's (github.com/jquast/ucs-detect,
// data/), named here by file, version, platform and the date they hold.
TEST(TerminalAnswersEndToEnd, TerminalsThatCannotRunHere) {
  const struct {
    const char* terminal;
    const char* source;
    PtyAnswers answers;
    bool marks;
  } rows[] = {
      {"Windows Terminal 1.24",
       "ucs-detect recording data/terminalexe.yaml, WindowsTerminal 1.24.11321.0, Windows, 2026-06-05: "
       "DA1 61;4;6;7;14;21;22;23;24;28;32;42;52, mode 2026 reset, ambiguous width recorded as 1 "
       "(microsoft/terminal src/terminal/adapter/adaptDispatch.cpp DeviceAttributes: the same list, "
       "52 only while clipboard writing is on)",
       {"\x1b[?2026;2$y", "\x1b[1;2R", "\x1b[?61;4;6;7;14;21;22;23;24;28;32;42;52c", {}},
       true},
      {"iTerm2 3.6.5",
       "ucs-detect recording data/macos-iTerm2-3.6.5.yaml, 3.6.5, Darwin, 2025-10-29: "
       "DA1 64;1;2;4;6;17;18;21;22, mode 2026 reset; width of U+2500 not recorded, one column assumed",
       {"\x1b[?2026;2$y", "\x1b[1;2R", "\x1b[?64;1;2;4;6;17;18;21;22c", {}},
       true},
      {"Terminal.app 2.15",
       "ucs-detect recording data/macos-Terminal-2.15.yaml, 2.15 (464), Darwin, 2025-10-29: "
       "DA1 1;2, no mode answered; width of U+2500 not recorded, one column assumed",
       {"", "\x1b[1;2R", "\x1b[?1;2c", {}},
       false},
      {"WezTerm 20240203",
       "ucs-detect recording data/linux-wezterm-20240203-110809-5046fc22.yaml, 20240203-110809-5046fc22, "
       "Linux, 2025-10-21: DA1 65;4;6;18;22, mode 2026 reset; width of U+2500 not recorded, one column assumed",
       {"\x1b[?2026;2$y", "\x1b[1;2R", "\x1b[?65;4;6;18;22c", {}},
       true},
      {"foot 1.16.2",
       "ucs-detect recording data/linux-foot-1.16.2.yaml, 1.16.2, Linux, 2025-10-31: "
       "DA1 62;4;22, mode 2026 reset; width of U+2500 not recorded, one column assumed",
       {"\x1b[?2026;2$y", "\x1b[1;2R", "\x1b[?62;4;22c", {}},
       true},
      {"PuTTY 0.81",
       "ucs-detect recording data/linux-putty-0.81.yaml, 0.81, Linux, 2025-10-28: "
       "DA1 6, no mode answered; width of U+2500 not recorded, one column assumed",
       {"", "\x1b[1;2R", "\x1b[?6c", {}},
       false},
      {"Linux console 6.14",
       "torvalds/linux drivers/tty/vt/vt.c: DA1 is VT102ID (include/linux/console.h), cursor_report "
       "answers the position, U+2500 is not double width, and a '$' sends the sequence to EScsiignore, "
       "so DECRQM has no answer; ucs-detect recording data/linuxfbdev.yaml, linux fbdev 6.14.0-37, "
       "Linux, 2026-02-01: DA1 6, no mode answered",
       {"", "\x1b[1;2R", "\x1b[?6c", {}},
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.terminal) + " (" + row.source + ")");
    PtyOptions options;
    options.arguments = {"--screensaver"};
    options.answers = row.answers;
    OwnTerminal terminal(options);
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Output().find("╔") != std::string::npos; }));
    ASSERT_TRUE(KeepsRunning(terminal, milliseconds(500)));
    EXPECT_EQ(terminal.Output().find(kBeginMark) != std::string::npos, row.marks);
    terminal.Type("x");
    ExpectACleanEnd(terminal);
  }
}

}  // namespace
}  // namespace whirligo::e2e
