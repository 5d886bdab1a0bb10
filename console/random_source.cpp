#include "console/random_source.h"

#include <cmath>

namespace whirligo {

void RandomSource::Reseed(double seed) {
  // The program seeds from the seconds since midnight, to hundredths: the
  // count of hundredths keeps distinct seeds distinct.
  double hundredths = std::nearbyint(seed * 100.0);
  if (!(std::fabs(hundredths) < 9.0e18)) hundredths = 0.0;  // NaN or out of range
  const auto whole = static_cast<std::int64_t>(hundredths);
  state_ = static_cast<std::uint64_t>(whole) ^ 0x5DEECE66DULL;
}

}  // namespace whirligo
