/*
 * Picks the window to draw in, taking the first source that gives an id.
 */
#include "x11/window_target.h"

#include <optional>

#include "app/option_table.h"

namespace whirligo {

WindowTarget ChooseTarget(const StartOptions& options, const char* xscreensaverWindow) {
  if (options.windowId) return {WindowTarget::Kind::kGiven, *options.windowId};
  std::optional<std::uint32_t> named;
  if (xscreensaverWindow != nullptr) named = WindowNumber(xscreensaverWindow);
  // Zero counts as no window, so the choice falls through to the root or own window.
  if (named && *named == 0) named.reset();
  if (named) return {WindowTarget::Kind::kGiven, *named};
  if (options.root) return {WindowTarget::Kind::kRoot, 0};
  return {};
}

}  // namespace whirligo
