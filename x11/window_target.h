// Where the window edition draws: a window of its own, or, as a
// screensaver hack, a window someone else made.
#pragma once

#include <cstdint>

#include "app/command_line.h"

namespace whirligo {

struct WindowTarget {
  enum class Kind { kOwnWindow, kRoot, kGiven };
  Kind kind = Kind::kOwnWindow;
  std::uint32_t id = 0;  // the window, for kGiven

  // A hack draws where it is told, takes no input, writes no exit lines
  // and ends on SIGTERM alone.
  bool Hack() const { return kind != Kind::kOwnWindow; }
  friend bool operator==(const WindowTarget&, const WindowTarget&) = default;
};

// --window-id first; then --root, which draws in the window that
// XSCREENSAVER_WINDOW names (decimal or 0x hex), or else the root window;
// then XSCREENSAVER_WINDOW alone. `xscreensaverWindow` is the variable's
// value, null where it is not set; one that names no window is passed over.
WindowTarget ChooseTarget(const StartOptions& options, const char* xscreensaverWindow);

}  // namespace whirligo
