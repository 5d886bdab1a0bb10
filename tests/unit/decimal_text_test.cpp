#include <gtest/gtest.h>

#include <string>

#include "app/decimal_text.h"
#include "app/option_table.h"
#include "console/pace.h"

namespace whirligo {
namespace {

TEST(DecimalTextTest, ComparesDigitByDigitWithoutRounding) {
  const struct {
    const char* a;
    const char* b;
    int order;  // -1, 0 or 1
  } cases[] = {
      {"10", "10", 0},
      {"10.", "10", 0},
      {"0010.000", "10", 0},
      {".5", "0.50", 0},
      {"0", ".0", 0},
      {"0.1", "0.1000000000000000000000000000", 0},
      // Past the digits a double holds.
      {"10.000000000000000001", "10", 1},
      {"0.099999999999999999999", "0.1", -1},
      {"9.999999999999999999999", "10", -1},
      {"0.100000000000000000001", "0.1", 1},
      // A longer whole part is the greater number, leading zeros aside.
      {"100", "99.999", 1},
      {"0099.9", "100", -1},
      {"2", "10", -1},
      // The first fraction digit that differs decides, whatever the lengths.
      {"0.12", "0.119999", 1},
      {"0.05", "0.1", -1},
      {"3.25", "3.3", -1},
      {".0001", "0", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int order = CompareDecimalText(c.a, c.b);
    EXPECT_EQ((order > 0) - (order < 0), c.order);
    const int reverse = CompareDecimalText(c.b, c.a);
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.order);
  }
}

TEST(DecimalTextTest, BoundsIncludeTheirEndsAndNothingBeyond) {
  EXPECT_TRUE(DecimalTextWithin("0.1", "0.1", "10"));
  EXPECT_TRUE(DecimalTextWithin("10.000", "0.1", "10"));
  EXPECT_TRUE(DecimalTextWithin("0.100000000000000000001", "0.1", "10"));
  EXPECT_FALSE(DecimalTextWithin("10.000000000000000001", "0.1", "10"));
  EXPECT_FALSE(DecimalTextWithin("0.099999999999999999999", "0.1", "10"));
}

// The speed's bounds are held twice, as numbers for the pace and as texts
// for the option word: the two must agree.
TEST(DecimalTextTest, TheSpeedsBoundsReadAsTheirNumbers) {
  EXPECT_EQ(DecimalNumber(kSlowestSpeedText), kSlowestSpeed);
  EXPECT_EQ(DecimalNumber(kFastestSpeedText), kFastestSpeed);
}

}  // namespace
}  // namespace whirligo
