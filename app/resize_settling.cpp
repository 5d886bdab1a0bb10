/*
 * Holds one candidate size between calls, so a size is returned only by a later, repeated call.
 */
#include "app/resize_settling.h"

namespace whirligo {

std::optional<ScreenSize> ResizeSettling::Take(ScreenSize asked, ScreenSize shown, double now) {
  if (asked == shown) {
    pending_.reset();
    return std::nullopt;
  }
  // Also true while pending_ is empty.
  if (pending_ != asked) {
    pending_ = asked;
    since_ = now;
    return std::nullopt;
  }
  if (now - since_ < kResizeQuietSeconds) return std::nullopt;
  // The next differing size waits afresh.
  pending_.reset();
  return asked;
}

}  // namespace whirligo
