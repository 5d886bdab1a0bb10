#include "tests/support/scripted_device.h"

namespace whirligo {

void ScriptedDevice::QueueKeys(const std::vector<std::string>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void ScriptedDevice::QueueDraws(const std::vector<float>& draws) {
  draws_.insert(draws_.end(), draws.begin(), draws.end());
}

std::string ScriptedDevice::ReadKey(const ScreenGrid&) {
  ++readKeyCalls_;
  uptime_ += uptimeStep_;
  if (keys_.empty()) return std::string();
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

float ScriptedDevice::Random() {
  ++randomCalls_;
  if (!draws_.empty()) {
    const float draw = draws_.front();
    draws_.pop_front();
    return draw;
  }
  return source_.Next();
}

void ScriptedDevice::Reseed(double seed) {
  lastSeed_ = seed;
  source_.Reseed(seed);
}

ScreenSize ScriptedDevice::ScreenSizeFor(int modeRows) {
  return screenSize_ ? *screenSize_ : ConsoleDevice::ScreenSizeFor(modeRows);
}

}  // namespace whirligo
