#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/escaped_text.h"

namespace whirligo {
namespace {

TEST(EscapedTextTest, ControlsAndInvalidBytesAreEscapedTextStays) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"", ""},
      {"--speed=2 ~!", "--speed=2 ~!"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b[31mred\x07", "\\x1b[31mred\\x07"},
      {"\t\n\r\x1f\x7f", "\\x09\\x0a\\x0d\\x1f\\x7f"},
      {"back\\slash \\x1b", "back\\\\slash \\\\x1b"},  // a real backslash never reads as an escape
      // Valid UTF-8 from U+00A0 on stays: no-break space, e acute, box
      // drawing, an emoji.
      {"\xc2\xa0\xc3\xa9\xe2\x95\x94\xf0\x9f\x98\x80", "\xc2\xa0\xc3\xa9\xe2\x95\x94\xf0\x9f\x98\x80"},
      // C1 controls: as bare bytes and validly encoded (U+009B is a CSI).
      {"\x9b"
       "2J",
       "\\x9b2J"},
      {"\xc2\x9b"
       "2J\xc2\x80\xc2\x9f",
       "\\xc2\\x9b2J\\xc2\\x80\\xc2\\x9f"},
      // Bytes that are no valid UTF-8, each escaped on its own: stray
      // continuations, cut sequences, overlong forms, surrogates, past
      // U+10FFFF, and bytes that never occur.
      {"\x80\xbf", "\\x80\\xbf"},
      {"\xc3", "\\xc3"},
      {"\xe2\x95", "\\xe2\\x95"},
      {"\xe2\x95x", "\\xe2\\x95x"},
      {"\xc0\xaf\xc1\xbf", "\\xc0\\xaf\\xc1\\xbf"},
      {"\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xf5\xfe\xff", "\\xf5\\xfe\\xff"},
      // The last characters of each length that are valid stay.
      {"\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf", "\xdf\xbf\xef\xbf\xbf\xf4\x8f\xbf\xbf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapedText(c.text), c.shown) << c.shown;
  }
}

TEST(EscapedTextTest, EveryByteAloneComesOutSafe) {
  // Alone, every byte but printable ASCII is escaped: no byte of 128 and
  // above is a whole character by itself.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string shown = EscapedText(std::string(1, static_cast<char>(byte)));
    const bool plain = byte >= 0x20 && byte < 0x7F && byte != '\\';
    if (plain) {
      EXPECT_EQ(shown, std::string(1, static_cast<char>(byte)));
    } else if (byte == '\\') {
      EXPECT_EQ(shown, "\\\\");
    } else {
      char expected[8];
      std::snprintf(expected, sizeof expected, "\\x%02x", byte);
      EXPECT_EQ(shown, expected) << byte;
    }
  }
}

// For a terminal without UTF-8 every byte of 128 and above is escaped: a
// character that is printable in UTF-8 may hold a C1 control byte (U+04DB
// is d3 9b, and 9b is a CSI on an 8-bit terminal).
TEST(EscapedTextTest, WithoutUtf8NoByteOf128OrAboveIsLeft) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"--x\xd3\x9b[31m", "--x\\xd3\\x9b[31m"},
      {"\xc3\xa9t\xc3\xa9", "\\xc3\\xa9t\\xc3\\xa9"},
      {"\xf0\x9f\x98\x80", "\\xf0\\x9f\\x98\\x80"},
      // What EscapedText escaped already stays as it is.
      {"\x9b"
       "2J\x1b\\",
       "\\x9b2J\\x1b\\\\"},
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(EscapedForAscii(EscapedText(c.text)), c.shown);
  }
  // Any byte after any other: only printable ASCII comes out.
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      const std::string text = {static_cast<char>(first), static_cast<char>(second)};
      for (const char c : EscapedForAscii(EscapedText(text))) {
        ASSERT_TRUE(c >= 0x20 && c < 0x7F) << first << " " << second;
      }
    }
  }
}

}  // namespace
}  // namespace whirligo
