// The one UTF-8 reader and writer, as a table: what a text starts with
// (a valid character and its length, or none), and each code point's bytes
// at the edges of the forms.
#include "console/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace whirligo {
namespace {

TEST(Utf8Test, WhatATextStartsWith) {
  const struct {
    const char* name;
    std::string text;
    char32_t code;
    std::size_t length;
  } cases[] = {
      {"ASCII", "a", U'a', 1},
      {"NUL", std::string(1, '\0'), 0, 1},
      {"two bytes, the first", "\xc2\x80", 0x80, 2},
      {"e acute, with more behind", "\xc3\xa9x", 0xE9, 2},
      {"three bytes, the first", "\xe0\xa0\x80", 0x800, 3},
      {"the last before the surrogates", "\xed\x9f\xbf", 0xD7FF, 3},
      {"the first after them", "\xee\x80\x80", 0xE000, 3},
      {"four bytes, the first", "\xf0\x90\x80\x80", 0x10000, 4},
      {"the last code point", "\xf4\x8f\xbf\xbf", 0x10FFFF, 4},
      {"empty", "", 0, 0},
      {"a continuation byte", "\x80", 0, 0},
      {"an overlong lead", "\xc0\xaf", 0, 0},
      {"an overlong three", "\xe0\x9f\xbf", 0, 0},
      {"an overlong four", "\xf0\x8f\xbf\xbf", 0, 0},
      {"a surrogate", "\xed\xa0\x80", 0, 0},
      {"past U+10FFFF", "\xf4\x90\x80\x80", 0, 0},
      {"a lead past F4", "\xf5\x80\x80\x80", 0, 0},
      {"cut short", "\xe2\x96", 0, 0},
      {"broken by ASCII", "\xe2\x41\x88", 0, 0},
  };
  for (const auto& c : cases) {
    const Utf8Character character = ReadUtf8(c.text);
    EXPECT_EQ(character.length, c.length) << c.name;
    if (c.length > 0) {
      EXPECT_EQ(character.code, c.code) << c.name;
    }
  }
}

TEST(Utf8Test, EachCodePointsBytes) {
  const struct {
    char32_t code;
    std::string bytes;
  } cases[] = {
      {0x41, "A"},
      {0x7F, "\x7f"},
      {0x80, "\xc2\x80"},
      {0x7FF, "\xdf\xbf"},
      {0x800, "\xe0\xa0\x80"},
      {0x2588, "\xe2\x96\x88"},
      {0xFFFF, "\xef\xbf\xbf"},
      {0x10000, "\xf0\x90\x80\x80"},
      {0x10FFFF, "\xf4\x8f\xbf\xbf"},
      {0xD800, "\xef\xbf\xbd"},    // a surrogate: U+FFFD
      {0x110000, "\xef\xbf\xbd"},  // past the last: U+FFFD
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeUtf8(c.code).View(), c.bytes) << static_cast<unsigned>(c.code);
    std::string appended = "x";
    AppendUtf8(appended, c.code);
    EXPECT_EQ(appended, "x" + c.bytes);
    // What is written reads back, but for the stand-in.
    const Utf8Character back = ReadUtf8(c.bytes);
    EXPECT_EQ(back.length, c.bytes.size());
    if (c.code <= 0x10FFFF && (c.code < 0xD800 || c.code > 0xDFFF)) {
      EXPECT_EQ(back.code, c.code);
    }
  }
}

}  // namespace
}  // namespace whirligo
