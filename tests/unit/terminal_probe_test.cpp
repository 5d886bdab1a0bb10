#include "terminal/terminal_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/key_decoder.h"

namespace whirligo {
namespace {

using Nanos = TerminalProbe::Nanos;

TEST(TerminalProbeTest, TheQuestionsAndTheirOrder) {
  EXPECT_EQ(TerminalProbe(true, true, "<home>").Questions(), "\x1b[?2026$p<home>\xe2\x94\x80\x1b[6n\x1b[c");
  // Glyphs that are not Unicode have no width to ask about.
  EXPECT_EQ(TerminalProbe(true, false, "<home>").Questions(), "\x1b[?2026$p\x1b[c");
  EXPECT_EQ(TerminalProbe(true, false, "").CursorReportsAsked(), 0);
  EXPECT_EQ(TerminalProbe(true, true, "").CursorReportsAsked(), 1);
  // A terminal that would not take them is asked nothing, and waited for
  // by nobody.
  const TerminalProbe none(false, true, "<home>");
  EXPECT_EQ(none.Questions(), "");
  EXPECT_EQ(none.CursorReportsAsked(), 0);
  EXPECT_TRUE(none.Ended());
  EXPECT_TRUE(none.FirstFrameMayGo(Nanos{0}));
}

// What the terminal answers, as bytes through the key decoder, and what the
// display then does.
struct AnswerCase {
  const char* name;
  std::string bytes;
  bool marks, wide, ended;
};

TEST(TerminalProbeTest, WhatEachAnswerChanges) {
  const AnswerCase cases[] = {
      {"nothing", "", false, false, false},
      {"only the sentinel", "\x1b[?1;2c", false, false, true},  // tmux 3.3
      {"mode 2026 set", "\x1b[?2026;1$y\x1b[1;2R\x1b[?62c", true, false, true},
      {"mode 2026 reset", "\x1b[?2026;2$y\x1b[1;2R\x1b[?62c", true, false, true},
      {"mode 2026 not recognised", "\x1b[?2026;0$y\x1b[1;2R\x1b[?62c", false, false, true},
      {"mode 2026 set for good", "\x1b[?2026;3$y\x1b[?62c", false, false, true},
      {"mode 2026 reset for good", "\x1b[?2026;4$y\x1b[?62c", false, false, true},
      {"another mode", "\x1b[?2027;1$y\x1b[?62c", false, false, true},
      {"a wide glyph", "\x1b[?2026;2$y\x1b[1;3R\x1b[?62c", true, true, true},
      {"a narrow glyph", "\x1b[1;2R\x1b[?62c", false, false, true},
      {"a report of another place", "\x1b[5;9R\x1b[?62c", false, false, true},
      {"answers after the sentinel count for nothing", "\x1b[?62c\x1b[?2026;2$y\x1b[1;3R", false, false, true},
      {"answers without the sentinel still count", "\x1b[?2026;1$y\x1b[1;3R", true, true, false},
      {"with keys between", "a\x1b[?2026;2$y\x1b[A\x1b[1;3R\r\x1b[?62c ", true, true, true},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalProbe probe(true, true, "");
    KeyDecoder decoder(true);
    decoder.AwaitCursorReports(probe.CursorReportsAsked());
    probe.Start(Nanos{0});
    decoder.Feed(c.bytes, Nanos{0});
    while (decoder.Next(KeyDecoder::kEscapeDelay)) {
    }
    for (const TerminalReply& reply : decoder.TakeReplies()) probe.Take(reply);
    EXPECT_EQ(probe.Answers().synchronizedOutput, c.marks);
    EXPECT_EQ(probe.Answers().wideGlyphs, c.wide);
    EXPECT_EQ(probe.Ended(), c.ended);
  }
}

// The first frame waits for the sentinel, never longer than the wait; an
// answer that comes after it still changes the answers.
TEST(TerminalProbeTest, TheFirstFrameWaitsAMomentAtMost) {
  static_assert(TerminalProbe::kFirstFrameWait <= Nanos{140'000'000});
  const Nanos start{5'000'000'000};
  TerminalProbe silent(true, true, "");
  silent.Start(start);
  EXPECT_FALSE(silent.FirstFrameMayGo(start));
  EXPECT_FALSE(silent.FirstFrameMayGo(start + TerminalProbe::kFirstFrameWait - Nanos{1}));
  EXPECT_TRUE(silent.FirstFrameMayGo(start + TerminalProbe::kFirstFrameWait));
  EXPECT_EQ(silent.FirstFrameDeadline(), start + TerminalProbe::kFirstFrameWait);
  // Late answers, over a slow line.
  EXPECT_TRUE(silent.Take({TerminalReply::Kind::kModeReport, 2026, 2}));
  EXPECT_FALSE(silent.Take({TerminalReply::Kind::kModeReport, 2026, 2}));
  EXPECT_TRUE(silent.Take({TerminalReply::Kind::kCursorPosition, 1, 3}));
  EXPECT_FALSE(silent.Take({TerminalReply::Kind::kDeviceAttributes, 0, 0}));
  EXPECT_TRUE(silent.Answers().synchronizedOutput && silent.Answers().wideGlyphs);

  TerminalProbe answering(true, true, "");
  answering.Start(start);
  answering.Take({TerminalReply::Kind::kDeviceAttributes, 0, 0});
  EXPECT_TRUE(answering.FirstFrameMayGo(start));
}

}  // namespace
}  // namespace whirligo
