#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace whirligo {
namespace {

using Nanos = KeyDecoder::Nanos;
constexpr Nanos kAfterDelay = KeyDecoder::kEscapeDelay + Nanos{1};

std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Every key the bytes make once they have all come and the escape delay has
// passed.
std::vector<std::string> Decode(const std::string& bytes, bool utf8 = true,
                                const std::vector<KeySequence>& extra = {}) {
  KeyDecoder decoder(utf8, extra);
  decoder.Feed(bytes, Nanos{0});
  std::vector<std::string> keys;
  while (auto key = decoder.Next(kAfterDelay)) keys.push_back(*key);
  EXPECT_TRUE(decoder.Empty());
  return keys;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<std::string> keys;
  bool utf8 = true;
};

TEST(KeyDecoderTest, BytesMakeTheseKeys) {
  const Case cases[] = {
      {"Esc alone", "\x1b", {"\x1b"}},
      {"Enter", "\r", {"\r"}},
      {"Ctrl-J is not Enter", "\n", {"\n"}},
      {"keypad Enter", "\x1bOM", {"\r"}},
      {"letters and Space", "aV ", {"a", "V", " "}},
      {"NUL", std::string(1, '\0'), {std::string(1, '\0')}},
      {"cursor up, normal mode", "\x1b[A", {Scan(0x48)}},
      {"cursor up, application mode", "\x1bOA", {Scan(0x48)}},
      {"left, right, down", "\x1b[D\x1b[C\x1bOB", {Scan(0x4B), Scan(0x4D), Scan(0x50)}},
      {"F1 and F5", "\x1bOP\x1b[15~", {Scan(0x3B), Scan(0x3F)}},
      {"F12, Delete, Page Down", "\x1b[24~\x1b[3~\x1b[6~", {Scan(0x86), Scan(0x53), Scan(0x51)}},
      {"back-tab", "\x1b[Z", {Scan(0x0F)}},
      {"modified cursor key", "\x1b[1;5C", {"\x1b[1;5C"}},
      {"Alt-x", "\x1bx", {"\x1bx"}},
      {"Alt-Esc", "\x1b\x1b", {"\x1b\x1b"}},
      {"Alt and a cursor key", "\x1b\x1b[A", {"\x1b\x1b[A"}},
      {"Esc and an undecodable byte", "\x1b\xff", {"\x1b\xff"}},
      {"Esc and a continuation byte", "\x1b\x80", {"\x1b\x80"}},
      {"Esc and a cut-off UTF-8 lead", "\x1b\xc3", {"\x1b\xc3"}},
      {"Alt-e-acute in UTF-8", "\x1b\xc3\xa9", {"\x1b\xc3\xa9"}},
      {"Alt-e-acute in the C locale", "\x1b\xc3\xa9", {"\x1b\xc3", "\xa9"}, false},
      {"a UTF-8 character", "\xc3\xa9\xe2\x96\x88", {"\xc3\xa9", "\xe2\x96\x88"}},
      {"UTF-8 bytes in the C locale", "\xc3\xa9", {"\xc3", "\xa9"}, false},
      {"invalid UTF-8", "\xff\x80\xed", {"\xff", "\x80", "\xed"}},
      {"a character cut off by another",
       "\xe2\x96"
       "a",
       {"\xe2", "\x96", "a"}},
      {"a control sequence cut off by Esc", "\x1b[1;\x1b", {"\x1b[1;", "\x1b"}},
      {"a control sequence cut off", "\x1b[", {"\x1b["}},
      {"a mouse report", "\x1b[<0;10;5M", {"\x1b[<0;10;5M"}},
      {"SS3 cut off by Esc", "\x1bO\x1b", {"\x1bO", "\x1b"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes, c.utf8), c.keys) << c.name;
  }
}

// No sequence that starts with Esc and has a byte after it is ever the Esc
// key, whatever the bytes after it are.
TEST(KeyDecoderTest, AnEscWithAFollowerIsNeverTheEscKey) {
  for (bool utf8 : {true, false}) {
    for (int byte = 0; byte < 256; ++byte) {
      if (byte == 0x1b) continue;
      const std::vector<std::string> keys = Decode(std::string{'\x1b', static_cast<char>(byte)}, utf8);
      ASSERT_FALSE(keys.empty());
      EXPECT_NE(keys[0], "\x1b") << byte;
    }
  }
}

TEST(KeyDecoderTest, EscAloneWaitsForTheEscapeDelay) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b", Nanos{1000});
  EXPECT_FALSE(decoder.Next(Nanos{1000}).has_value());
  ASSERT_TRUE(decoder.Deadline().has_value());
  EXPECT_EQ(*decoder.Deadline(), Nanos{1000} + KeyDecoder::kEscapeDelay);
  // The rest of a sequence within the delay: a cursor key, not Esc.
  decoder.Feed("[A", Nanos{1000} + KeyDecoder::kEscapeDelay / 2);
  EXPECT_EQ(decoder.Next(Nanos{1000} + KeyDecoder::kEscapeDelay / 2), Scan(0x48));
  // Past the delay with nothing after it: Esc.
  decoder.Feed("\x1b", Nanos{100'000'000});
  EXPECT_FALSE(decoder.Next(Nanos{100'000'000} + KeyDecoder::kEscapeDelay - Nanos{1}).has_value());
  EXPECT_EQ(decoder.Next(Nanos{100'000'000} + KeyDecoder::kEscapeDelay), "\x1b");
  EXPECT_FALSE(decoder.Deadline().has_value());
}

TEST(KeyDecoderTest, ASequenceSplitAcrossReadsStaysOneKey) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b[1", Nanos{0});
  EXPECT_FALSE(decoder.Next(Nanos{1}).has_value());  // may still be F-something
  decoder.Feed("5~", Nanos{2});
  EXPECT_EQ(decoder.Next(Nanos{2}), Scan(0x3F));
  decoder.Feed("\xe2\x96", Nanos{3});
  EXPECT_FALSE(decoder.Next(Nanos{3}).has_value());
  decoder.Feed("\x88", Nanos{4});
  EXPECT_EQ(decoder.Next(Nanos{4}), "\xe2\x96\x88");
}

// The terminal's own sequences are known besides the standard ones; keypad
// Enter as Esc O M is Enter whether or not the description names it.
TEST(KeyDecoderTest, TheTerminalsOwnSequencesAreKnown) {
  const std::vector<KeySequence> linux = {{"\x1b[[A", KeyOfCapability("kf1")}, {"\r", KeyOfCapability("kent")}};
  EXPECT_EQ(Decode("\x1b[[A", true, linux), std::vector<std::string>{Scan(0x3B)});
  EXPECT_EQ(Decode("\x1bOM", true, {}), std::vector<std::string>{"\r"});
  EXPECT_EQ(KeyOfCapability("kent"), "\r");
  EXPECT_EQ(KeyOfCapability("kcuu1"), Scan(0x48));
  EXPECT_EQ(KeyOfCapability("kmous"), "");
}

}  // namespace
}  // namespace whirligo

namespace whirligo {
namespace {

using Kind = TerminalReply::Kind;

struct ReplyCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> keys;
  std::vector<TerminalReply> replies;
};

// The terminal's answers are put aside, whatever keys stand around them;
// a cursor position report only while one is awaited (otherwise it is the
// key it looks like), and none after the answer of device attributes.
TEST(KeyDecoderReplies, AnswersAreNeverKeys) {
  const TerminalReply reset{Kind::kModeReport, 2026, 2};
  const TerminalReply unknown{Kind::kModeReport, 2026, 0};
  const TerminalReply narrow{Kind::kCursorPosition, 1, 2};
  const TerminalReply attributes{Kind::kDeviceAttributes, 0, 0};
  const ReplyCase cases[] = {
      {"all three", "\x1b[?2026;2$y\x1b[1;2R\x1b[?62;22c", {}, {reset, narrow, attributes}},
      {"not recognised", "\x1b[?2026;0$y\x1b[?1;2c", {}, {unknown, attributes}},
      {"a large mode", "\x1b[?99999999;1$y", {}, {{Kind::kModeReport, 99999, 1}}},
      {"keys around them",
       "a\x1b[?2026;2$y\x1b[A\x1b[1;2R \x1b[?64;1;2;6;22c\r",
       {"a", Scan(0x48), " ", "\r"},
       {reset, narrow, attributes}},
      {"a report after the sentinel is a key", "\x1b[?1;2c\x1b[1;2R", {"\x1b[1;2R"}, {attributes}},
      {"Esc before an answer is Esc", "\x1b\x1b[?2026;2$y", {"\x1b"}, {reset}},
      {"Esc twice before an answer", "\x1b\x1b\x1b[1;2R", {"\x1b\x1b"}, {narrow}},
      {"Alt and a key is still one key", "\x1b\x1b[A\x1b[1;2R", {"\x1b\x1b[A"}, {narrow}},
      {"a mouse report is a key", "\x1b[<0;10;5M\x1b[<0;10;5m", {"\x1b[<0;10;5M", "\x1b[<0;10;5m"}, {}},
      {"not a mode report", "\x1b[?2026$y\x1b[2026;2$y", {"\x1b[?2026$y", "\x1b[2026;2$y"}, {}},
      {"not a position", "\x1b[1R\x1b[?1;2R", {"\x1b[1R", "\x1b[?1;2R"}, {}},
  };
  for (const ReplyCase& c : cases) {
    KeyDecoder decoder(true);
    decoder.AwaitCursorReports(1);
    decoder.Feed(c.bytes, Nanos{0});
    std::vector<std::string> keys;
    while (auto key = decoder.Next(kAfterDelay)) keys.push_back(*key);
    EXPECT_TRUE(decoder.Empty()) << c.name;
    EXPECT_EQ(keys, c.keys) << c.name;
    EXPECT_EQ(decoder.TakeReplies(), c.replies) << c.name;
  }
  // No report awaited: it is the key it looks like (Shift-F3 on some
  // terminals).
  EXPECT_EQ(Decode("\x1b[1;2R"), std::vector<std::string>{"\x1b[1;2R"});
}

// An answer split across reads, byte by byte within the escape delay, is
// still an answer; the keys typed before it are not held up by it.
TEST(KeyDecoderReplies, AnAnswerSplitAcrossReadsIsOneAnswer) {
  const std::string bytes = "x\x1b[?2026;1$y\x1b[12;3R\x1b[?1;2c";
  KeyDecoder decoder(true);
  decoder.AwaitCursorReports(1);
  std::vector<std::string> keys;
  Nanos now{0};
  for (char byte : bytes) {
    decoder.Feed(std::string(1, byte), now);
    while (auto key = decoder.Next(now)) keys.push_back(*key);
    now += KeyDecoder::kEscapeDelay / 2;
  }
  EXPECT_EQ(keys, std::vector<std::string>{"x"});
  const std::vector<TerminalReply> expected = {
      {Kind::kModeReport, 2026, 1}, {Kind::kCursorPosition, 12, 3}, {Kind::kDeviceAttributes, 0, 0}};
  EXPECT_EQ(decoder.TakeReplies(), expected);
  EXPECT_TRUE(decoder.Empty());
}

// Runs of Esc: one is Esc, two are kEscTwice, three or more are no command
// however long, each key bounded, and the run's end is never Esc.
TEST(KeyDecoderEscRuns, ARunOfEscIsEscEscTwiceOrNoCommand) {
  EXPECT_EQ(Decode("\x1b\x1b"), std::vector<std::string>{std::string(kEscTwice)});
  EXPECT_EQ(Decode("\x1b\x1b\x1b"), std::vector<std::string>{"\x1b\x1b\x1b"});
  EXPECT_EQ(Decode("\x1b\x1b\x1b[A"), std::vector<std::string>{"\x1b\x1b\x1b[A"});
  EXPECT_EQ(Decode("\x1b\x1bx"), std::vector<std::string>{"\x1b\x1bx"});
  for (std::size_t length : {3u, 34u, 35u, 36u, 37u, 67u, 68u, 69u, 1000u, 100'000u}) {
    for (const char* after : {"", "x", "[A"}) {
      SCOPED_TRACE(std::to_string(length) + " then \"" + after + "\"");
      const std::vector<std::string> keys = Decode(std::string(length, '\x1b') + after);
      ASSERT_FALSE(keys.empty());
      std::size_t bytes = 0;
      for (const std::string& key : keys) {
        EXPECT_NE(key, "\x1b");
        EXPECT_NE(key, kEscTwice);
        EXPECT_LE(key.size(), KeyDecoder::kLongestSequence + 4);
        bytes += key.size();
      }
      // Every Esc is in a key, the tail of a run given out in parts aside.
      EXPECT_LE(bytes, length + std::string(after).size());
      EXPECT_GE(bytes + 2, length + std::string(after).size());
    }
  }
}

// A run of Esc coming in reads (as a terminal's read sizes give it) gives
// out its keys as it comes, so only a few bytes ever wait; a lone Esc after
// it, past the delay, is Esc again.
TEST(KeyDecoderEscRuns, AnEscStreamCostsNoMoreThanOtherInput) {
  KeyDecoder decoder(true);
  Nanos now{0};
  std::size_t keys = 0;
  for (int read = 0; read < 1000; ++read) {
    decoder.Feed(std::string(4093, '\x1b'), now);
    while (auto key = decoder.Next(now)) {
      ASSERT_NE(*key, "\x1b");
      ++keys;
    }
    ASSERT_TRUE(decoder.Deadline().has_value());
    now += Nanos{1000};
  }
  EXPECT_GT(keys, 4093u * 1000 / 40);
  now += kAfterDelay;
  while (auto key = decoder.Next(now)) {
    EXPECT_NE(*key, "\x1b");
    EXPECT_NE(*key, kEscTwice);
  }
  EXPECT_TRUE(decoder.Empty());
  decoder.Feed("\x1b", now);
  EXPECT_EQ(decoder.Next(now + kAfterDelay), "\x1b");
}

}  // namespace
}  // namespace whirligo

namespace whirligo {
namespace {

using Kind = TerminalReply::Kind;

struct GrammarCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> keys;
  std::vector<TerminalReply> replies;
  bool utf8 = true;
};

std::string LongAttributes(std::size_t length) {
  std::string answer = "\x1b[?1";
  while (answer.size() + 3 < length) answer += ";22";
  return answer + "c";
}

// What the terminal sends is read by its grammar, whatever its length: its
// answers are never keys, nor are control strings or sequences no key
// sends; mouse reports are keys.
TEST(KeyDecoderGrammar, AnswersAndStringsAreReadWhole) {
  const TerminalReply attributes{Kind::kDeviceAttributes, 0, 0};
  const TerminalReply narrow{Kind::kCursorPosition, 1, 2};
  const TerminalReply reset{Kind::kModeReport, 2026, 2};
  const std::string xterm = "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c";  // xterm 379, 35 bytes
  ASSERT_EQ(xterm.size(), 35u);
  const GrammarCase cases[] = {
      {"xterm's device attributes", xterm + "x", {"x"}, {attributes}},
      {"a 300-byte answer", LongAttributes(300) + "x", {"x"}, {attributes}},
      {"an answer at the bound", LongAttributes(KeyDecoder::kLongestAnswer) + "x", {"x"}, {attributes}},
      {"past the bound, dropped to its end", LongAttributes(10'000) + "x", {"x"}, {}},
      {"a position sent twice", "\x1b[1;2R\x1b[1;2R", {}, {narrow, narrow}},
      {"the position again after the sentinel", "\x1b[1;2R\x1b[?62c\x1b[1;2R", {}, {narrow, attributes, narrow}},
      {"another position after the sentinel is a key",
       "\x1b[1;2R\x1b[?62c\x1b[1;5R",
       {"\x1b[1;5R"},
       {narrow, attributes}},
      {"answers again, late or unasked", "\x1b[?62c\x1b[?2026;2$y" + xterm, {}, {attributes, reset, attributes}},
      {"a sequence longer than any key", "\x1b[" + std::string(40, '1') + "~a", {"a"}, {}},
      {"cancelled by CAN", "\x1b[?64;1\x18x", {"x"}, {}},
      {"cancelled by SUB", "\x1b[?64;1\x1ax", {"x"}, {}},
      {"an OSC answer ended by ST", "\x1b]11;rgb:0000/0000/0000\x1b\\a", {"a"}, {}},
      {"an OSC answer ended by BEL", "\x1b]10;rgb:ffff/ffff/ffff\a\x1b[A", {Scan(0x48)}, {}},
      {"a DCS answer", "\x1bP1$r0m\x1b\\\x1b[?62c", {}, {attributes}},
      {"a string broken off by Esc", "\x1b]11;rgb\x1b[A", {Scan(0x48)}, {}},
      {"a string cancelled", "\x1bP1$r\x18x", {"x"}, {}},
      {"Alt-] and Alt-P alone", "\x1b]", {"\x1b]"}, {}},
      {"an APC answer ended by ST", "\x1b_Gi=1;OK\x1b\\a", {"a"}, {}},
      {"a PM ended by BEL", "\x1b^privacy\a\x1b[A", {Scan(0x48)}, {}},
      {"an SOS broken off by Esc", "\x1bXstring\x1b[A", {Scan(0x48)}, {}},
      {"Alt-_, Alt-^ and Alt-X alone", "\x1b_", {"\x1b_"}, {}},
      {"8-bit SOS, PM and APC outside UTF-8",
       "\x98"
       "s\x9cx\x9e"
       "p\x9c\x9f"
       "a\x1b\\",
       {"x"},
       {},
       false},
      {"an X10 mouse report takes three bytes", "\x1b[M !!a", {"\x1b[M !!", "a"}, {}},
      {"whatever the three bytes are", "\x1b[M\x1b\x1b\x1b\x1b", {"\x1b[M\x1b\x1b\x1b", "\x1b"}, {}},
      {"an SGR mouse report", "\x1b[<35;200;50M", {"\x1b[<35;200;50M"}, {}},
      {"8-bit answers outside UTF-8",
       "\x9b?2026;2$y\x9b"
       "1;2R\x9b?64;1;2;6;9;15;16;17;18;21;22;28c",
       {},
       {reset, narrow, attributes},
       false},
      {"8-bit keys outside UTF-8",
       "\x9b"
       "A\x8fP\x9b"
       "15~",
       {Scan(0x48), Scan(0x3B), Scan(0x3F)},
       {},
       false},
      {"8-bit strings outside UTF-8",
       "\x9d"
       "11;rgb:0/0/0\x9cx\x90"
       "1$r0m\x1b\\",
       {"x"},
       {},
       false},
      {"in UTF-8, 9/11 is part of a character", "\xc2\x9b?62c", {"\xc2\x9b", "?", "6", "2", "c"}, {}},
  };
  for (const GrammarCase& c : cases) {
    KeyDecoder decoder(c.utf8);
    decoder.AwaitCursorReports(1);
    decoder.Feed(c.bytes, Nanos{0});
    std::vector<std::string> keys;
    while (auto key = decoder.Next(KeyDecoder::kAnswerDelay)) keys.push_back(*key);
    EXPECT_TRUE(decoder.Empty()) << c.name;
    EXPECT_EQ(keys, c.keys) << c.name;
    EXPECT_EQ(decoder.TakeReplies(), c.replies) << c.name;
  }
}

// Past the bound, a run without an end is dropped as it comes, in pieces,
// and is never a key; the input after it is read again.
TEST(KeyDecoderGrammar, AnEndlessRunIsDroppedAsItComes) {
  for (const std::string introducer : {"\x1b[", "\x1b]"}) {
    KeyDecoder decoder(true);
    Nanos now{0};
    decoder.Feed(introducer, now);
    for (int read = 0; read < 100; ++read) {
      decoder.Feed(std::string(1000, '1'), now);
      EXPECT_FALSE(decoder.Next(now).has_value()) << read;
      now += Nanos{1'000'000};
    }
    decoder.Feed("~", now);  // ends the sequence; BEL would end the string
    decoder.Feed("\a", now);
    while (decoder.Next(now)) {
    }
    decoder.Feed("x", now + KeyDecoder::kAnswerDelay);
    EXPECT_EQ(decoder.Next(now + KeyDecoder::kAnswerDelay * 2), "x") << introducer;
  }
}

// A control string with no terminator is dropped once it has stayed open
// for the answer delay, and not before.
TEST(KeyDecoderGrammar, AnOpenStringIsDroppedAfterTheAnswerDelay) {
  KeyDecoder decoder(true);
  decoder.Feed("\x1b]11;rgb:00", Nanos{0});
  EXPECT_FALSE(decoder.Next(KeyDecoder::kEscapeDelay * 2).has_value());
  EXPECT_EQ(decoder.Deadline(), KeyDecoder::kAnswerDelay);
  EXPECT_FALSE(decoder.Next(KeyDecoder::kAnswerDelay - Nanos{1}).has_value());
  EXPECT_FALSE(decoder.Empty());
  EXPECT_FALSE(decoder.Next(KeyDecoder::kAnswerDelay).has_value());
  EXPECT_TRUE(decoder.Empty());
}

// While answers are awaited, an answer split after its Esc is still an
// answer; the Esc key then takes the answer delay, and once the answers
// are in, the escape delay again.
TEST(KeyDecoderGrammar, ASplitAnswerIsNotEsc) {
  constexpr Nanos kSplit{100'000'000};
  KeyDecoder decoder(true);
  decoder.AwaitAnswers(Nanos{2'000'000'000});
  decoder.Feed("\x1b", Nanos{0});
  EXPECT_FALSE(decoder.Next(kSplit).has_value());
  EXPECT_EQ(decoder.Deadline(), KeyDecoder::kAnswerDelay);
  decoder.Feed("[?2026;2$y\x1b", kSplit);
  EXPECT_FALSE(decoder.Next(kSplit * 2).has_value());
  decoder.Feed("[?62c", kSplit * 2);
  EXPECT_FALSE(decoder.Next(kSplit * 2).has_value());
  EXPECT_TRUE(decoder.Empty());
  EXPECT_EQ(decoder.TakeReplies().size(), 2u);
  // The sentinel came: an Esc is Esc after the escape delay.
  decoder.Feed("\x1b", kSplit * 3);
  EXPECT_EQ(decoder.Next(kSplit * 3 + KeyDecoder::kEscapeDelay), "\x1b");

  // A lone Esc while answers are awaited is Esc after the answer delay; past
  // the time answers may come, after the escape delay.
  KeyDecoder waiting(true);
  waiting.AwaitAnswers(Nanos{2'000'000'000});
  waiting.Feed("\x1b", Nanos{0});
  EXPECT_FALSE(waiting.Next(KeyDecoder::kAnswerDelay - Nanos{1}).has_value());
  EXPECT_EQ(waiting.Next(KeyDecoder::kAnswerDelay), "\x1b");
  waiting.Feed("\x1b", Nanos{2'000'000'000});
  EXPECT_EQ(waiting.Next(Nanos{2'000'000'000} + KeyDecoder::kEscapeDelay), "\x1b");
}

// A string too long to keep whose bytes so far end in Esc waits the
// answer delay for the rest of its terminator, with a deadline ahead of
// the clock however late it is read; then the Esc is read on its own.
TEST(KeyDecoderGrammar, ALongStringEndingInEscWaitsWithADeadline) {
  for (const std::string introducer : {"\x1b]", "\x1bP", "\x1b_"}) {
    KeyDecoder decoder(true);
    decoder.Feed(introducer + std::string(5000, 'x') + "\x1b", Nanos{0});
    for (const Nanos now : {Nanos{0}, KeyDecoder::kAnswerDelay / 2}) {
      EXPECT_FALSE(decoder.Next(now).has_value()) << introducer;
      ASSERT_TRUE(decoder.Deadline().has_value());
      EXPECT_GT(*decoder.Deadline(), now) << introducer;
    }
    EXPECT_EQ(decoder.Next(KeyDecoder::kAnswerDelay), "\x1b") << introducer;
    EXPECT_TRUE(decoder.Empty()) << introducer;
  }
}

// A position report sent again right behind the first is an answer; the
// same bytes a second later are a key (Shift-F3 on xterm).
TEST(KeyDecoderGrammar, APositionRepeatedLaterIsAKey) {
  KeyDecoder decoder(true);
  decoder.AwaitCursorReports(1);
  decoder.Feed("\x1b[1;2R", Nanos{0});
  EXPECT_FALSE(decoder.Next(Nanos{0}).has_value());
  decoder.Feed("\x1b[1;2R", KeyDecoder::kAnswerDelay);
  EXPECT_FALSE(decoder.Next(KeyDecoder::kAnswerDelay).has_value());
  EXPECT_EQ(decoder.TakeReplies().size(), 2u);
  decoder.Feed("\x1b[1;2R", Nanos{1'000'000'000});
  EXPECT_EQ(decoder.Next(Nanos{1'000'000'000}), "\x1b[1;2R");
  // Mode reports and device attributes stay answers however late.
  decoder.Feed("\x1b[?2026;2$y\x1b[?62c", Nanos{60'000'000'000});
  EXPECT_FALSE(decoder.Next(Nanos{60'000'000'000}).has_value());
  EXPECT_EQ(decoder.TakeReplies().size(), 2u);
}

// The window in which the same report again is an answer opens with the
// awaited report; repeats in it do not keep it open (Shift-F3 pressed
// every 0.2 s from right after the answers is a key by the third press).
TEST(KeyDecoderGrammar, RepeatsDoNotKeepThePositionWindowOpen) {
  constexpr Nanos kPress{200'000'000};
  KeyDecoder decoder(true);
  decoder.AwaitCursorReports(1);
  decoder.Feed("\x1b[1;2R\x1b[?62c", Nanos{0});
  EXPECT_FALSE(decoder.Next(Nanos{0}).has_value());
  std::vector<std::string> keys;
  for (Nanos at = kPress / 2; at < Nanos{1'200'000'000}; at += kPress) {
    decoder.Feed("\x1b[1;2R", at);
    while (auto key = decoder.Next(at)) keys.push_back(*key);
  }
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.size(), 4u);  // the presses at 0.5, 0.7, 0.9 and 1.1 s
  EXPECT_EQ(keys.front(), "\x1b[1;2R");
}

}  // namespace
}  // namespace whirligo
