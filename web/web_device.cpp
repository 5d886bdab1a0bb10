#include "web/web_device.h"

#include "console/screen_fit.h"

namespace whirligo {

std::string WebDevice::ReadKey(const ScreenGrid& /*grid*/) {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

ScreenSize WebDevice::ScreenSizeFor(int modeRows) {
  if (fit_) return WithinScreenBounds(window_);
  return {kColumns, modeRows};
}

}  // namespace whirligo
