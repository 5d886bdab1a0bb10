#include "web/web_device.h"

#include <utility>

namespace whirligo {

bool WebDevice::GrantPass() {
  std::optional<std::string> pass = input_.TakePass();
  if (!pass) return false;
  granted_ = *std::move(pass);
  return true;
}

std::string WebDevice::ReadKey(const ScreenGrid& /*grid*/) { return std::exchange(granted_, std::string()); }

ScreenSize WebDevice::ScreenSizeFor(int modeRows) { return fitted_.value_or(ScreenSize{kColumns, modeRows}); }

}  // namespace whirligo
