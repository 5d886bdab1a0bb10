/*
 * Measures each move from the first position seen, which stays fixed, so a slow drift adds up.
 */
#include "windows_saver/pointer_watch.h"

#include <algorithm>
#include <cstdlib>

namespace whirligo {

bool PointerWatch::MovedAway(int x, int y) {
  if (!seen_) {
    seen_ = true;
    x_ = x;
    y_ = y;
    return false;
  }
  return std::abs(x - x_) > slack_ || std::abs(y - y_) > slack_;
}

// At 144 dpi: 1152 / 96 = 12.
int PointerSlackAt(int dotsPerInch) { return std::max(kPointerSlack, kPointerSlack * dotsPerInch / 96); }

}  // namespace whirligo
