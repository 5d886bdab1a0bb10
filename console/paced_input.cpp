#include "console/paced_input.h"

#include <algorithm>
#include <utility>

namespace whirligo {

namespace {

constexpr char kEsc[] = "\x1b";

}  // namespace

void PacedInput::Start(Nanos now) { pace_.Start(now); }

void PacedInput::Push(std::string key) {
  if (keys_.size() < kWaitingKeys) {
    keys_.push_back(std::move(key));
    return;
  }
  if (key != kEsc) return;
  auto other = std::find_if(keys_.rbegin(), keys_.rend(), [](const std::string& k) { return k != kEsc; });
  if (other != keys_.rend()) {
    *other = std::move(key);
  } else {
    keys_.push_back(std::move(key));
  }
}

std::optional<std::string> PacedInput::TakePass() {
  if (keys_.empty()) {
    if (!pace_.TakePass(false)) return std::nullopt;
    return std::string();
  }
  if (!pace_.TakePass(true)) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace whirligo
