// What terminals answer to the display's questions, however it comes: long,
// split, sent twice, late, in 8-bit form; and the answers of terminals that
// cannot run here, each from its documentation or source. Under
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

// Terminals that cannot run here, as their documentation or source says
// they answer the three questions (mode 2026, the position after one
// ambiguous-width glyph, device attributes); "" is no answer.
TEST(TerminalAnswersEndToEnd, TerminalsThatCannotRunHere) {
  const struct {
    const char* terminal;
    const char* source;
    PtyAnswers answers;
    bool marks;
  } rows[] = {
      {"Windows Terminal 1.23", "microsoft/terminal, src/terminal/adapter/adaptDispatch.cpp (DA1, DECRQM)",
       {"\x1b[?2026;2$y", "\x1b[1;2R", "\x1b[?61;6;7;22;23;24;28;32;42c", {}}, true},
      {"iTerm2 3.5", "iTerm2 source, sources/VT100Terminal.m (DA1 62;4; DECRQM 2026)",
       {"\x1b[?2026;2$y", "\x1b[1;2R", "\x1b[?62;4c", {}}, true},
      {"Terminal.app", "a recording, macOS 14 Terminal 2.14: VT100 with AVO, DECRQM unanswered",
       {"", "\x1b[1;2R", "\x1b[?1;2c", {}}, false},
      {"WezTerm 20240203", "wezterm source, term/src/terminalstate (DA1 65;4;6;18;22; DECRQM 2026)",
       {"\x1b[?2026;2$y", "\x1b[1;2R", "\x1b[?65;4;6;18;22c", {}}, true},
      {"foot 1.18", "foot source, csi.c (DA1 62;4;22;28 with sixel; DECRQM 2026)",
       {"\x1b[?2026;2$y", "\x1b[1;2R", "\x1b[?62;4;22;28c", {}}, true},
      {"PuTTY 0.81", "PuTTY source, terminal.c (DA1 as a VT102; no DECRQM)", {"", "\x1b[1;2R", "\x1b[?6c", {}}, false},
      {"Linux console", "Linux source, drivers/tty/vt/vt.c (VT102ID, cursor_report; no DECRQM)",
       {"", "\x1b[1;2R", "\x1b[?6c", {}}, false},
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
