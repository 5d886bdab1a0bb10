#include "console/pace.h"

#include <algorithm>

namespace whirligo {

Pace::Pace(double speed) {
  if (!(speed >= kSlowestSpeed)) speed = kSlowestSpeed;  // NaN too
  if (speed > kFastestSpeed) speed = kFastestSpeed;
  passesPerFrame_ = kPassesPerSecond * speed / kFramesPerSecond;
}

void Pace::Start(Nanos now) {
  credit_ = 0.0;
  nextFrame_ = now;
}

bool Pace::Advance(Nanos now) {
  if (now < nextFrame_) return false;
  // A frame's share, plus what is left of a pass from the frame before (a
  // fraction, or a debt from keys). Whole passes left unused are not kept.
  credit_ = std::min(credit_, 1.0) + passesPerFrame_;
  nextFrame_ += kFrame;
  // A late frame: the next one follows a whole frame from now, and the
  // frames missed are not made up.
  if (nextFrame_ <= now) nextFrame_ = now + kFrame;
  return true;
}

bool Pace::TakePass(bool withKey) {
  if (credit_ >= 1.0 || (withKey && credit_ > -passesPerFrame_)) {
    credit_ -= 1.0;
    return true;
  }
  return false;
}

}  // namespace whirligo
