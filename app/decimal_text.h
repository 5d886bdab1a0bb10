// Decimal numbers compared as the texts they are written in, digit by digit,
// so that a bound holds to the last digit: no rounding to a binary number
// on the way makes 10.000000000000000001 equal to 10.
#pragma once

#include <string_view>

namespace whirligo {

// Compares two decimal texts, each digits with at most one decimal point and
// at least one digit ("2", "0.5", ".5", "10.", "0003.250"). Leading zeros
// of the whole part and trailing zeros of the fraction count for nothing.
// Returns a number below 0, 0 or above 0 as `a` is less than, equal to or
// greater than `b`.
int CompareDecimalText(std::string_view a, std::string_view b);

// Whether the decimal text lies from `low` to `high`, both included.
bool DecimalTextWithin(std::string_view text, std::string_view low, std::string_view high);

}  // namespace whirligo
