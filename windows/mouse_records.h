// Which of the Windows console's mouse records end the screensaver. The
// console sends a record that moves nothing when the window gains or loses
// the focus or changes size (Alt-Tab would end the display): so only a
// pointer that comes to another cell than the last one seen, or a button
// or a wheel that acts, counts. The first record only tells where the
// pointer is.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace whirligo {

// The parts of a MOUSE_EVENT_RECORD that decide.
struct MouseRecord {
  int column = 0;  // dwMousePosition, buffer cells
  int row = 0;
  std::uint32_t buttons = 0;  // dwButtonState
  std::uint32_t flags = 0;    // dwEventFlags
};

// dwEventFlags.
inline constexpr std::uint32_t kMouseMoved = 0x0001;
inline constexpr std::uint32_t kDoubleClick = 0x0002;
inline constexpr std::uint32_t kMouseWheeled = 0x0004;
inline constexpr std::uint32_t kMouseHorizontalWheeled = 0x0008;

class MouseRule {
 public:
  // Whether the record is the user's doing.
  bool Acts(const MouseRecord& record) {
    const std::pair cell{record.column, record.row};
    const bool moved = last_.has_value() && *last_ != cell;
    last_ = cell;
    const bool wheel = (record.flags & (kMouseWheeled | kMouseHorizontalWheeled)) != 0;
    return moved || wheel || (record.buttons != 0 && (record.flags & kMouseMoved) == 0);
  }

 private:
  std::optional<std::pair<int, int>> last_;
};

}  // namespace whirligo
