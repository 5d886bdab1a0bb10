// Terminals other than a modern xterm under UTF-8: types with delays in
// their strings, without an alternate screen, without the newline glitch,
// under a locale that is not UTF-8; and terminals that answer the display's
// questions in every way (synchronized output known or not, glyphs of
// ambiguous width two columns wide, answers late or none at all).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../support/expected_text.h"
#include "own_terminal.h"
#include "screen_reading.h"
#include "tmux_harness.h"

namespace whirligo::e2e {
namespace {

using expected::kExitLines;
using Clock = std::chrono::steady_clock;

constexpr char kBeginMark[] = "\x1b[?2026h";
constexpr char kEndMark[] = "\x1b[?2026l";
constexpr char kQuestions[] = "\x1b[?2026$p";
// xterm-256color's clear, with which every frame that draws all begins.
constexpr char kClear[] = "\x1b[H\x1b[2J";

bool WholeFrame(TmuxSession& session, int rows = 25) {
  std::string problem;
  const bool whole = session.WaitFor([&] {
    problem = FrameProblem(session.Lines(), rows, false);
    return problem.empty();
  });
  if (!whole) ADD_FAILURE() << problem << "\n" << session.Capture();
  return whole;
}

// After Esc: the exit lines at the top left of an otherwise blank screen.
void ExpectOnlyTheExitLines(TmuxSession& session) {
  const std::vector<std::string> lines = session.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3), kExitLines) << session.Capture();
  for (std::size_t row = 3; row < lines.size(); ++row) EXPECT_EQ(lines[row], "") << "row " << row + 1;
}

void EndWithEsc(TmuxSession& session) {
  session.SendKeys({"Escape"});
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_TRUE(session.CursorVisible());
}

// A vt100's cursor moves and clear carry delays ("$<5>"): none of them
// reaches the terminal, and the frame is whole. Without an alternate
// screen, the exit lines stand alone on a cleared screen.
TEST(EveryTerminalEndToEnd, DelaysNeverReachTheTerminal) {
  for (const char* term : {"vt100", "vt102"}) {
    SCOPED_TRACE(term);
    TmuxOptions options;
    options.term = term;
    TmuxSession session({WHIRLIGO_BINARY}, options);
    ASSERT_TRUE(WholeFrame(session));
    session.SendKeys({"Space"});
    ASSERT_TRUE(WholeFrame(session));
    EndWithEsc(session);
    EXPECT_EQ(session.RawOutput().find("$<"), std::string::npos);
    ExpectOnlyTheExitLines(session);
  }
}

// Under a locale that is not UTF-8 the frame is drawn from the terminal's
// line-drawing set, which screen and tmux types make reachable only with
// the string that enables it: box corners, not the letters behind them.
TEST(EveryTerminalEndToEnd, TheLineDrawingSetIsReachableUnderLangC) {
  for (const char* term : {"screen-256color", "tmux-256color", "screen", "linux"}) {
    SCOPED_TRACE(term);
    TmuxOptions options;
    options.term = term;
    options.lang = "C";
    TmuxSession session({WHIRLIGO_BINARY}, options);
    ASSERT_TRUE(session.WaitFor([&] { return ShowsClock(session); })) << session.Capture();
    // tmux keeps a line-drawing cell as its letter and marks the cells
    // from the line-drawing set with shift-out in a capture with escapes.
    const std::vector<std::string> lines = session.Lines(true);
    ASSERT_GE(lines.size(), 25u);
    EXPECT_NE(lines[0].find("\x0elqq"), std::string::npos) << session.Capture(true);
    EXPECT_EQ(session.Lines()[24].substr(0, 3), "mqq");
    EndWithEsc(session);
  }
}

// Without an alternate screen (linux, ansi) the frame does not stay behind
// the exit lines.
TEST(EveryTerminalEndToEnd, WithoutAnAlternateScreenOnlyTheExitLinesStay) {
  for (const char* term : {"linux", "ansi"}) {
    SCOPED_TRACE(term);
    TmuxOptions options;
    options.term = term;
    TmuxSession session({WHIRLIGO_BINARY}, options);
    ASSERT_TRUE(WholeFrame(session));
    EndWithEsc(session);
    ExpectOnlyTheExitLines(session);
  }
}

// ansi has auto-margins without the newline glitch: the bottom-right corner
// is drawn by insertion, never written in place.
TEST(EveryTerminalEndToEnd, TheLastCellIsDrawnWithoutTheNewlineGlitch) {
  TmuxOptions options;
  options.term = "ansi";
  TmuxSession session({WHIRLIGO_BINARY}, options);
  ASSERT_TRUE(WholeFrame(session));  // the corner included
  EXPECT_EQ(Slice(session.Row(25), 80, 1), "╝");
  EXPECT_NE(session.RawOutput().find("\x1b[1@"), std::string::npos);  // ansi's insert-character
  EndWithEsc(session);
}

// Esc pressed twice in quick succession (both bytes in one read) ends the
// display as Esc does; Alt with another key does not.
TEST(EveryTerminalEndToEnd, EscTwiceEndsTheDisplay) {
  TmuxSession session({WHIRLIGO_BINARY});
  StartDisplay(session);
  session.SendBytes("\x1b\x1b[A");
  session.SendBytes("\x1b\x1b\x1b[B");
  session.SendKeys({"v"});  // still running: the version line comes
  ASSERT_TRUE(session.WaitFor([&] { return Slice(session.Row(25), 5, 61) == expected::kVersionLine; }))
      << session.Capture();
  session.SendBytes("\x1b\x1b");
  ASSERT_TRUE(session.WaitForExit());
  EXPECT_EQ(session.ExitStatus(), 0);
  EXPECT_EQ(session.Lines()[0], kExitLines[0]);
}

// --- Terminals that answer, on a pty of the test's own ----------------------

bool FirstFrameCame(OwnTerminal& terminal) {
  return terminal.ReadUntil([&] { return terminal.Output().find("╔") != std::string::npos; });
}

void EndWithEsc(OwnTerminal& terminal) {
  terminal.Type("\x1b");
  ASSERT_TRUE(terminal.ReadUntil([&] { return !terminal.Running(); }));
  EXPECT_EQ(terminal.Status(), 0);
}

std::size_t CountOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Synchronized-output marks go only to a terminal that says it knows mode
// 2026: "reset" or "set" gets them, "not recognised" (st) and silence
// (tmux 3.3 answers device attributes alone) get none.
TEST(EveryTerminalEndToEnd, MarksOnlyWhereTheTerminalKnowsThem) {
  const struct {
    const char* name;
    std::string answer;
    bool marks;
  } cases[] = {
      {"reset", "\x1b[?2026;2$y", true},
      {"set", "\x1b[?2026;1$y", true},
      {"not recognised", "\x1b[?2026;0$y", false},
      {"no answer", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PtyOptions options;
    options.answers.mode = c.answer;
    OwnTerminal terminal(options);
    ASSERT_TRUE(FirstFrameCame(terminal));
    terminal.Type(" ");  // a new screen, a frame more
    terminal.Read(std::chrono::milliseconds(300));
    EndWithEsc(terminal);
    const std::string& output = terminal.Output();
    EXPECT_EQ(output.find(kBeginMark) != std::string::npos, c.marks);
    EXPECT_EQ(CountOf(output, kBeginMark), CountOf(output, kEndMark));
    if (c.marks) {
      EXPECT_GE(CountOf(output, kBeginMark), 2u);
    }
  }
}

// The first frame, after "Please wait, initializing...": it begins with
// the screen cleared.
std::size_t FirstFrame(const std::string& output) {
  const std::size_t wait = output.find("Please wait, initializing...");
  return wait == std::string::npos ? wait : output.find(kClear, wait);
}

// A terminal that answers nothing (a pipe-like pty, a serial line) gets its
// first frame a moment after the questions; one that answers gets it as
// soon as the answers are in, so already inside the marks they allow. The
// moment itself (kFirstFrameWait) is held by the probe's own tests with a
// clock of theirs; here the bound only tells a moment from a hang, and the
// times are printed for the figures.
TEST(EveryTerminalEndToEnd, TheFirstFrameWaitsForTheAnswersAMomentAtMost) {
  constexpr auto kBound = std::chrono::milliseconds(1000);
  {
    SCOPED_TRACE("no answers");
    PtyOptions options;
    options.answers = {"", "", "", {}};
    OwnTerminal terminal(options);
    ASSERT_TRUE(FirstFrameCame(terminal));
    const std::size_t asked = terminal.Output().find(kQuestions);
    const std::size_t frame = FirstFrame(terminal.Output());
    ASSERT_NE(asked, std::string::npos);
    ASSERT_NE(frame, std::string::npos);
    EXPECT_LT(asked, frame);
    const auto wait = terminal.ReadAt(frame) - terminal.ReadAt(asked);
    EXPECT_LT(wait, kBound);
    std::printf("first frame without answers: %lld ms after the questions\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(wait).count()));
    EXPECT_EQ(terminal.Output().find(kBeginMark), std::string::npos);
    EndWithEsc(terminal);
  }
  {
    SCOPED_TRACE("answers");
    OwnTerminal terminal;
    ASSERT_TRUE(FirstFrameCame(terminal));
    const std::size_t frame = FirstFrame(terminal.Output());
    ASSERT_NE(frame, std::string::npos);
    // The first frame itself goes inside the marks: it waited for the
    // answers, not for the moment that a silent terminal gets.
    const std::size_t mark = terminal.Output().find(kBeginMark);
    ASSERT_NE(mark, std::string::npos);
    EXPECT_LT(mark, frame);
    EXPECT_EQ(terminal.Output().find(kClear, mark), frame);
    std::printf("first frame with answers: %lld ms after the answers\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(terminal.ReadAt(frame) -
                                                                                             terminal.AnsweredAt())
                                           .count()));
    EndWithEsc(terminal);
  }
}

bool AllAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// A terminal that draws ambiguous-width glyphs two columns wide gets the
// frame in ASCII, whole (its line-drawing set it draws with the same wide
// glyphs); answered late (over a slow line), the answers still take effect,
// with the screen drawn anew.
TEST(EveryTerminalEndToEnd, WideGlyphsBringASCII) {
  for (int delay : {0, 400}) {
    SCOPED_TRACE(delay);
    PtyOptions options;
    options.answers.position = "\x1b[1;3R";
    options.answers.delay = std::chrono::milliseconds(delay);
    OwnTerminal terminal(options);
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.AnsweredAt() != Clock::time_point{}; }));
    const std::size_t answered = terminal.Output().size();
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.Output().find("+====", answered) != std::string::npos; }));
    terminal.Read(std::chrono::milliseconds(300));
    const std::string after = terminal.Output().substr(answered);
    const std::size_t redraw = after.find(kClear);
    ASSERT_NE(redraw, std::string::npos);
    EXPECT_TRUE(AllAscii(after.substr(redraw)));
    EXPECT_EQ(after.find("\x1b(0"), std::string::npos);  // no line-drawing set
    // Late, the first frame had gone out in Unicode, without marks.
    EXPECT_EQ(terminal.Output().substr(0, answered).find("╔") != std::string::npos, delay > 0);
    EXPECT_NE(after.find(kBeginMark), std::string::npos);
    EndWithEsc(terminal);
  }
}

// The answers are never keys: under --screensaver, where any key ends the
// display, late answers leave it running.
TEST(EveryTerminalEndToEnd, AnswersAreNoKeysEvenForTheScreensaver) {
  PtyOptions options;
  options.arguments = {"--screensaver"};
  options.answers.delay = std::chrono::milliseconds(300);
  OwnTerminal terminal(options);
  ASSERT_TRUE(FirstFrameCame(terminal));
  ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.AnsweredAt() != Clock::time_point{}; }));
  terminal.Read(std::chrono::milliseconds(300));
  EXPECT_TRUE(terminal.Running());
  EXPECT_NE(terminal.Output().find(kBeginMark), std::string::npos);  // the late answer took effect
  terminal.Type("x");
  ASSERT_TRUE(terminal.ReadUntil([&] { return !terminal.Running(); }));
  EXPECT_EQ(terminal.Status(), 0);
}

// A display that ends before the terminal has answered (a slow line, and
// the display told to end at once) waits for the answers rather than leave
// them to whatever reads the terminal next: the terminal gets the restore
// only after it has answered.
TEST(EveryTerminalEndToEnd, AnswersOnTheirWayAreReadBeforeTheEnd) {
  PtyOptions options;
  options.arguments = {"--exit-after=0.01"};
  options.answers.delay = std::chrono::milliseconds(300);
  OwnTerminal terminal(options);
  ASSERT_TRUE(terminal.ReadUntil([&] { return !terminal.Running(); }));
  EXPECT_EQ(terminal.Status(), 0);
  const std::size_t restore = terminal.Output().rfind("\x1b[?1049l");
  ASSERT_NE(restore, std::string::npos);
  ASSERT_NE(terminal.AnsweredAt(), Clock::time_point{});
  EXPECT_GT(terminal.ReadAt(restore), terminal.AnsweredAt());
}

// A stream of Esc bytes of any length costs no more than other input and
// is no command; a lone Esc after it ends the display. It runs with a 1 MB
// stack.
TEST(EveryTerminalEndToEnd, AHundredThousandEscBytesThenOneEsc) {
  PtyOptions options;
  options.shellFirst = "ulimit -s 1024";
  OwnTerminal terminal(options);
  ASSERT_TRUE(FirstFrameCame(terminal));
  terminal.TypeReading(std::string(100'000, '\x1b'));
  terminal.Read(std::chrono::milliseconds(200));
  ASSERT_TRUE(terminal.Running()) << terminal.Status();
  EndWithEsc(terminal);
}

}  // namespace
}  // namespace whirligo::e2e
