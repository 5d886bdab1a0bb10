// The ASCII helpers at the edges of their ranges, where an off-by-one
// would fold or read a neighbouring byte.
#include "console/ascii.h"

#include <gtest/gtest.h>

namespace whirligo {
namespace {

TEST(AsciiTest, OnlyLettersFold) {
  for (char c : {'@', '[', '`', '{', '0', ' ', '\xc3', '\xe9'}) {
    EXPECT_EQ(AsciiLower(c), c) << static_cast<int>(c);
    EXPECT_EQ(AsciiUpper(c), c) << static_cast<int>(c);
  }
  EXPECT_EQ(AsciiLower('A'), 'a');
  EXPECT_EQ(AsciiLower('Z'), 'z');
  EXPECT_EQ(AsciiUpper('a'), 'A');
  EXPECT_EQ(AsciiUpper('z'), 'Z');
}

TEST(AsciiTest, HexDigitsBothWays) {
  const struct {
    char c;
    int value;
  } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},   {'/', -1},
               {':', -1}, {'@', -1}, {'G', -1}, {'`', -1}, {'g', -1}, {'\xb0', -1}};
  for (const auto& c : cases) EXPECT_EQ(HexDigitValue(c.c), c.value) << c.c;
  for (unsigned value = 0; value < 16; ++value) {
    EXPECT_EQ(HexDigitValue(HexDigit(value)), static_cast<int>(value));
    EXPECT_EQ(HexDigitValue(HexDigitUpper(value)), static_cast<int>(value));
  }
  EXPECT_EQ(HexDigit(0xab), 'b');  // the low four bits
  EXPECT_EQ(HexDigitUpper(0x3c), 'C');
}

}  // namespace
}  // namespace whirligo
