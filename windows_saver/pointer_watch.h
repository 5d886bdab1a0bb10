// When a pointer's moves end a screensaver: not on the first position it
// is seen at (a window that appears under the pointer is told of it) nor on
// the small moves of a desk's knock, only once it is more than `slack`
// pixels from that first position on either axis.
#pragma once

namespace whirligo {

// Device pixels at 96 dots an inch; more on a denser screen.
inline constexpr int kPointerSlack = 8;

class PointerWatch {
 public:
  explicit PointerWatch(int slack = kPointerSlack) : slack_(slack) {}

  // A position of the pointer, in screen pixels. True once it has gone
  // beyond the slack.
  bool MovedAway(int x, int y);

 private:
  int slack_;
  bool seen_ = false;
  int x_ = 0;
  int y_ = 0;
};

// The slack for a screen of `dotsPerInch`, never below kPointerSlack.
int PointerSlackAt(int dotsPerInch);

}  // namespace whirligo
