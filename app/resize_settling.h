// When a new screen size is taken: a window drag delivers many sizes in a
// burst, and each one taken would be a layout of its own. A size is taken
// once it has held still for a quiet time; until then the screen keeps the
// size and the layout it has, which the device shows cut or padded.
#pragma once

#include <optional>

#include "console/screen_grid.h"

namespace whirligo {

inline constexpr double kResizeQuietSeconds = 0.15;

class ResizeSettling {
 public:
  // The size to take now, given the size the device asks for and the size
  // the screen has, at `now` seconds of a clock that never goes back: the
  // asked size once it has differed from the screen's and stayed the same
  // for kResizeQuietSeconds; none while it changes, and none when it is the
  // screen's own (a drag that comes back to where it began).
  std::optional<ScreenSize> Take(ScreenSize asked, ScreenSize shown, double now);

  // Whether a size waits to be taken.
  bool Waiting() const { return pending_.has_value(); }

 private:
  std::optional<ScreenSize> pending_;
  double since_ = 0.0;  // when pending_ was first asked for
};

}  // namespace whirligo
