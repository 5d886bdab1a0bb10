// The two parsers of outside bytes, fed many seeded random byte strings and
// checked by the oracle the fuzz targets share (tests/support/
// parser_oracle.h): the key decoder (what the terminal sends) and the
// escaping of outside text (a command-line word). Each run is bounded and
// its seed fixed, so a fault found comes back on every run.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "terminal/key_decoder.h"
#include "tests/support/parser_oracle.h"

namespace whirligo {
namespace {

// Bytes that make the decoder's cases likely: Esc and the sequence
// introducers, digits and separators, UTF-8 leads and continuations, C0 and
// C1 controls, and any byte at all.
std::string RandomBytes(std::mt19937& random, std::size_t most) {
  static constexpr char kLikely[] = {'\x1b', '\x1b', '[',    'O',    '1',    '5',    ';',    '~',
                                     'A',    'M',    'P',    'Z',    '\r',   '\0',   ' ',    'a',
                                     '\xc3', '\xa9', '\xe2', '\x96', '\x88', '\xf0', '\x9f', '\x80',
                                     '\x9b', '\xff', '\x7f', '\\',   ']',    '_',    '^',    'X'};
  std::string bytes(random() % (most + 1), '\0');
  for (char& byte : bytes) {
    if (random() % 3 == 0) {
      byte = static_cast<char>(random() % 256);
    } else {
      byte = kLikely[random() % sizeof kLikely];
    }
  }
  return bytes;
}

// Random bytes with known key sequences, whole or cut off, among them.
std::string RandomTerminalBytes(std::mt19937& random, std::size_t most) {
  const std::vector<KeySequence>& known = StandardKeySequences();
  std::string bytes;
  while (bytes.size() < most) {
    if (random() % 3 == 0) {
      const std::string& sequence = known[random() % known.size()].bytes;
      bytes += random() % 4 == 0 ? sequence.substr(0, 1 + random() % sequence.size()) : sequence;
    } else {
      bytes += RandomBytes(random, 4);
    }
    if (random() % 6 == 0) break;
  }
  return bytes;
}

TEST(ParserFuzzTest, TheKeyDecoderAccountsForEveryByte) {
  std::mt19937 random(1892);
  int knownSequences = 0;  // keys that are not their own bytes: the runs reach the sequence table
  for (bool utf8 : {true, false}) {
    for (int run = 0; run < 3000; ++run) {
      const std::string bytes = RandomTerminalBytes(random, 24);
      const oracle::DecoderCheck check = oracle::CheckKeyDecoder(bytes, utf8, static_cast<std::uint32_t>(random()));
      ASSERT_EQ(check.fault, "") << oracle::Shown(bytes) << (utf8 ? " in UTF-8" : " in bytes");
      knownSequences += check.knownSequences;
    }
  }
  EXPECT_GT(knownSequences, 100);
}

// Found by the coverage-guided fuzzer: what is left of a long run of Esc
// bytes, given out in part, is dropped before a string that an Esc breaks
// off, and the walk accounts for it.
TEST(ParserFuzzTest, TheTailOfALongEscRunBeforeABrokenStringIsAccountedFor) {
  const std::string bytes = std::string(35, '\x1b') + "]" + std::string(24, '\x1b') + std::string(4, '\0') + "\x1b]";
  for (const bool utf8 : {true, false}) {
    for (const int reports : {0, 1}) {
      EXPECT_EQ(oracle::CheckKeyDecoder(bytes, utf8, 7, reports).fault, "") << utf8 << reports;
    }
  }
}

// Past the bound of what is kept, a string is dropped as it comes; one
// whose bytes so far end in Esc still ends its wait, for every kind of
// string and in pieces.
TEST(ParserFuzzTest, AStringPastTheBoundEndingInEscIsAccountedFor) {
  for (const std::string introducer : {"\x1b]", "\x1bP", "\x1bX", "\x1b^", "\x1b_"}) {
    const std::string bytes = introducer + std::string(KeyDecoder::kLongestAnswer + 900, '0') + "\x1b";
    for (const bool utf8 : {true, false}) {
      EXPECT_EQ(oracle::CheckKeyDecoder(bytes, utf8, 11).fault, "") << oracle::Shown(introducer) << utf8;
    }
  }
}

// Found by the coverage-guided fuzzer: after a string too long to keep that
// has no end, all of it dropped as it came, a lone Esc soon after still
// belongs to the string (it may begin its terminator) and waits the answer
// delay; a lone Esc once that delay is over is the Esc key after the escape
// delay.
TEST(ParserFuzzTest, ALoneEscAfterALongOpenStringWaitsForTheStringToEnd) {
  using Nanos = KeyDecoder::Nanos;
  const std::string bytes = "\x1b_Gi=1\t" + std::string(KeyDecoder::kLongestAnswer + 100, '0');
  EXPECT_EQ(oracle::CheckKeyDecoder(bytes, true, 0).fault, "");
  KeyDecoder decoder(true);
  decoder.Feed(bytes, Nanos{0});
  EXPECT_FALSE(decoder.Next(Nanos{0}).has_value());
  ASSERT_TRUE(decoder.Empty());
  const Nanos soon = KeyDecoder::kEscapeDelay * 2;
  decoder.Feed("\x1b", soon);
  EXPECT_FALSE(decoder.Next(soon + KeyDecoder::kEscapeDelay * 2).has_value());
  EXPECT_EQ(decoder.Next(soon + KeyDecoder::kAnswerDelay), "\x1b");
  const Nanos later = soon + KeyDecoder::kAnswerDelay * 2;
  decoder.Feed("\x1b", later);
  EXPECT_EQ(decoder.Next(later + KeyDecoder::kEscapeDelay), "\x1b");
}

TEST(ParserFuzzTest, EscapedTextIsPrintableAndGivesTheTextBack) {
  std::mt19937 random(2611);
  for (int run = 0; run < 6000; ++run) {
    const std::string text = RandomBytes(random, 32);
    ASSERT_EQ(oracle::CheckEscapedText(text), "") << oracle::Shown(text);
  }
}

}  // namespace
}  // namespace whirligo
