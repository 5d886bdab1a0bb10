// The input side of every device's loop: the pace (console/pace.h), the keys
// read and not yet taken by a pass, and the rule that grants a pass. A pass
// with a key goes first and may borrow from the frames to come; without a
// key a pass is a tick, granted while the frame's share lasts.
//
// Beyond kWaitingKeys, keys are dropped: the pace could not take them
// anyway. Esc is never dropped: it takes the place of the newest key that
// is not Esc.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "console/pace.h"

namespace whirligo {

class PacedInput {
 public:
  using Nanos = Pace::Nanos;
  static constexpr std::size_t kWaitingKeys = 4;

  explicit PacedInput(double speed = 1.0) : pace_(speed) {}

  // The first frame begins at `now`.
  void Start(Nanos now);
  // Brings the pace to `now`; true when a new frame has begun since the
  // last call (the device presents the screen then).
  bool Advance(Nanos now) { return pace_.Advance(now); }
  // When the next frame begins: the device waits until then, or a key.
  Nanos NextFrame() const { return pace_.NextFrame(); }

  // A key read, waiting for its pass.
  void Push(std::string key);
  bool HasKey() const { return !keys_.empty(); }
  void Clear() { keys_.clear(); }

  // The pass the pace grants now: the first waiting key, or "" for a tick;
  // none while the frame's share is spent.
  std::optional<std::string> TakePass();
  // A tick, where no key waits and the pace grants one now: the pass of a
  // device that has looked at nothing else.
  bool TakeTick() { return keys_.empty() && pace_.TakePass(false); }

 private:
  Pace pace_;
  std::deque<std::string> keys_;
};

}  // namespace whirligo
