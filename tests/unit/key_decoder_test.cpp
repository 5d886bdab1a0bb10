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
      {"a character cut off by another", "\xe2\x96" "a", {"\xe2", "\x96", "a"}},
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
