// The pace of the main loop: how many passes may run, and when the screen is
// presented. The loop itself would run as fast as the machine allows; held to
// this pace the display moves at a watchable speed and an idle run costs next
// to nothing.
//
// Time is cut into frames of 1/kFramesPerSecond s. Each frame that begins
// grants its share of the passes of a second, and the screen is presented at
// most once a frame. Passes are not saved up: after a stall the next frame
// grants one frame's share, never a burst to catch up. A pass that carries a
// key may run at once even when the frame's share is spent, borrowing from
// the frames to come (at most one frame's share), so a key is handled without
// waiting while key passes still count against the same budget as ticks.
#pragma once

#include <chrono>
#include <cstdint>

namespace whirligo {

inline constexpr int kPassesPerSecond = 1000;
inline constexpr int kFramesPerSecond = 30;
inline constexpr double kSlowestSpeed = 0.1;
inline constexpr double kFastestSpeed = 10.0;
// The same bounds as decimal texts, for values compared as written.
inline constexpr char kSlowestSpeedText[] = "0.1";
inline constexpr char kFastestSpeedText[] = "10";

class Pace {
 public:
  using Nanos = std::chrono::nanoseconds;

  // Passes per second = kPassesPerSecond x speed, speed 0.1 to 10 (clamped).
  explicit Pace(double speed = 1.0);

  // Starts the first frame at `now`.
  void Start(Nanos now);

  // Brings the pace to `now`. Returns true when a new frame has begun since
  // the last call: the caller presents the screen then.
  bool Advance(Nanos now);

  // Whether a pass may run now; a pass that runs is counted. `withKey`: the
  // pass carries a key, and may borrow from the frames to come.
  bool TakePass(bool withKey);

  // When the next frame begins (the caller waits until then, or a key).
  Nanos NextFrame() const { return nextFrame_; }

  double PassesPerFrame() const { return passesPerFrame_; }
  // Rounded up, so that no second ever holds more than kFramesPerSecond.
  static constexpr Nanos kFrame{(1'000'000'000 + kFramesPerSecond - 1) / kFramesPerSecond};

 private:
  double passesPerFrame_;
  double credit_ = 0.0;  // passes still allowed in this frame; below 0 when borrowed
  Nanos nextFrame_{0};
};

}  // namespace whirligo
