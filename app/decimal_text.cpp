#include "app/decimal_text.h"

#include <algorithm>
#include <cstddef>

namespace whirligo {

namespace {

struct Parts {
  std::string_view whole;     // without leading zeros
  std::string_view fraction;  // without trailing zeros
};

Parts PartsOf(std::string_view text) {
  const std::size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  while (!whole.empty() && whole.front() == '0') whole.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  return {whole, fraction};
}

int Sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

int CompareDecimalText(std::string_view a, std::string_view b) {
  const Parts x = PartsOf(a);
  const Parts y = PartsOf(b);
  // The longer whole part is the greater number; of two as long, the first
  // digit that differs decides.
  if (x.whole.size() != y.whole.size()) return x.whole.size() < y.whole.size() ? -1 : 1;
  if (const int whole = x.whole.compare(y.whole); whole != 0) return Sign(whole);
  // Fractions digit by digit from the point, the shorter one filled with 0.
  const std::size_t digits = std::max(x.fraction.size(), y.fraction.size());
  for (std::size_t i = 0; i < digits; ++i) {
    const char p = i < x.fraction.size() ? x.fraction[i] : '0';
    const char q = i < y.fraction.size() ? y.fraction[i] : '0';
    if (p != q) return p < q ? -1 : 1;
  }
  return 0;
}

bool DecimalTextWithin(std::string_view text, std::string_view low, std::string_view high) {
  return CompareDecimalText(text, low) >= 0 && CompareDecimalText(text, high) <= 0;
}

}  // namespace whirligo
