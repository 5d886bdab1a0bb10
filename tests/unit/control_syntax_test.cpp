// Where a control sequence or a control string ends, by its grammar, as a
// table: the introducers in both forms, and for each kind of end (its final
// byte or terminator, a byte that cuts it, CAN or SUB, the text ending
// first, the bound) the length it gives.
#include "terminal/control_syntax.h"

#include <gtest/gtest.h>

#include <string>

namespace whirligo {
namespace {

using Kind = SyntaxEnd::Kind;

TEST(ControlSyntaxTest, TheIntroducers) {
  const struct {
    unsigned char seven;
    unsigned char eight;
    Introducer introducer;
  } rows[] = {
      {'[', 0x9b, Introducer::kCsi}, {'O', 0x8f, Introducer::kSs3}, {']', 0x9d, Introducer::kOsc},
      {'P', 0x90, Introducer::kDcs}, {'X', 0x98, Introducer::kSos}, {'^', 0x9e, Introducer::kPm},
      {'_', 0x9f, Introducer::kApc},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(SevenBitIntroducer(row.seven), row.introducer) << row.seven;
    EXPECT_EQ(EightBitIntroducer(row.eight), row.introducer) << static_cast<int>(row.eight);
  }
  for (const int other : {'a', 'N', '\\', '\x1b', '\0'}) {
    EXPECT_EQ(SevenBitIntroducer(static_cast<unsigned char>(other)), Introducer::kNone) << other;
  }
  for (const int other : {0x80, 0x9c, 0x9a, 0xc3, 0x41}) {
    EXPECT_EQ(EightBitIntroducer(static_cast<unsigned char>(other)), Introducer::kNone) << other;
  }
}

struct EndCase {
  const char* name;
  std::string text;  // from the first byte after the introducer
  std::size_t limit;
  Kind kind;
  std::size_t length;
};

TEST(ControlSyntaxTest, WhereAControlSequenceEnds) {
  const EndCase cases[] = {
      {"a final byte alone", "A", 100, Kind::kFinal, 1},
      {"parameters, then the final byte", "1;5C", 100, Kind::kFinal, 4},
      {"intermediates after the parameters", "?2026;2$y", 100, Kind::kFinal, 9},
      {"the last final byte, ~", "24~", 100, Kind::kFinal, 3},
      {"a private marker first", "<35;200;50M", 100, Kind::kFinal, 11},
      {"the final byte ends it, whatever follows", "1Rxyz", 100, Kind::kFinal, 2},
      {"Esc cuts it, not counted", "12\x1b[A", 100, Kind::kCut, 2},
      {"a C0 byte cuts it", "12\r", 100, Kind::kCut, 2},
      {"DEL cuts it", "1\x7f", 100, Kind::kCut, 1},
      {"a C1 byte cuts it", "1\x9b", 100, Kind::kCut, 1},
      {"CAN cancels it, counted", "1;2\x18x", 100, Kind::kCancel, 4},
      {"SUB cancels it, counted", "\x1a", 100, Kind::kCancel, 1},
      {"the text ends first", "1;2", 100, Kind::kOpen, 3},
      {"nothing yet", "", 100, Kind::kOpen, 0},
      {"past the bound", "11111", 3, Kind::kTooLong, 3},
      {"the final byte at the bound", "11A", 3, Kind::kFinal, 3},
  };
  for (const EndCase& c : cases) {
    const SyntaxEnd end = ControlSequenceEnd(c.text, 0, c.limit);
    EXPECT_EQ(end.kind, c.kind) << c.name;
    EXPECT_EQ(end.length, c.length) << c.name;
  }
  // From where the parameters start, after the introducer.
  const SyntaxEnd end = ControlSequenceEnd("\x1b[1;2R", 2, 100);
  EXPECT_EQ(end.kind, Kind::kFinal);
  EXPECT_EQ(end.length, 6u);
}

TEST(ControlSyntaxTest, WhereAControlStringEnds) {
  const EndCase cases[] = {
      {"ended by ST, ESC \\", "11;rgb:0/0/0\x1b\\x", 100, Kind::kFinal, 14},
      {"ended by BEL", "0;title\ax", 100, Kind::kFinal, 8},
      {"any byte inside, C1 and UTF-8 too", "a\x9b\xc3\xa9\x7f\x01\a", 100, Kind::kFinal, 7},
      {"Esc and another byte cut it", "abc\x1b[A", 100, Kind::kCut, 3},
      {"an Esc last may still become ST", "abc\x1b", 100, Kind::kOpen, 3},
      {"CAN cancels it", "ab\x18", 100, Kind::kCancel, 3},
      {"SUB cancels it", "\x1a", 100, Kind::kCancel, 1},
      {"the text ends first", "abc", 100, Kind::kOpen, 3},
      {"past the bound", "abcdef", 4, Kind::kTooLong, 4},
  };
  for (const EndCase& c : cases) {
    for (const bool eightBit : {false, true}) {
      const SyntaxEnd end = ControlStringEnd(c.text, 0, c.limit, eightBit);
      EXPECT_EQ(end.kind, c.kind) << c.name << eightBit;
      EXPECT_EQ(end.length, c.length) << c.name << eightBit;
    }
  }
  // The 8-bit ST ends it only where 8-bit forms are read (not in UTF-8,
  // where 9/12 is part of a character).
  EXPECT_EQ(ControlStringEnd("ab\x9c"
                             "c",
                             0, 100, true)
                .kind,
            Kind::kFinal);
  EXPECT_EQ(ControlStringEnd("ab\x9c"
                             "c",
                             0, 100, true)
                .length,
            3u);
  EXPECT_EQ(ControlStringEnd("ab\x9c"
                             "c",
                             0, 100, false)
                .kind,
            Kind::kOpen);
}

}  // namespace
}  // namespace whirligo
