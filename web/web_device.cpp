#include "web/web_device.h"

namespace whirligo {

std::string WebDevice::ReadKey(const ScreenGrid& /*grid*/) {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

ScreenSize WebDevice::ScreenSizeFor(int modeRows) { return fitted_.value_or(ScreenSize{kColumns, modeRows}); }

}  // namespace whirligo
