// Keys read from the keyboard and not yet taken by a pass. Beyond a few,
// keys are dropped: the pace could not take them anyway. Esc is never
// dropped: it takes the place of the newest key that is not Esc.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>

namespace whirligo {

class WaitingKeys {
 public:
  static constexpr std::size_t kWaitingKeys = 4;

  void Push(std::string key) {
    const bool esc = key == "\x1b";
    if (keys_.size() < kWaitingKeys) {
      keys_.push_back(std::move(key));
    } else if (esc) {
      auto other = std::find_if(keys_.rbegin(), keys_.rend(), [](const std::string& k) { return k != "\x1b"; });
      if (other != keys_.rend()) {
        *other = std::move(key);
      } else {
        keys_.push_back(std::move(key));
      }
    }
  }
  bool Empty() const { return keys_.empty(); }
  std::string Pop() {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  void Clear() { keys_.clear(); }

 private:
  std::deque<std::string> keys_;
};

}  // namespace whirligo
