// What Windows asks of a screensaver by its arguments: run it full screen
// (/s), preview it in a window of the settings page (/p HWND), or show its
// settings (/c, /c:HWND, no argument). Each form may start with - for /, in
// any letter case, and the handle may follow after a colon (/p:1234) or as
// the next word (/p 1234), an unsigned decimal. Anything else shows the
// settings.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace whirligo {

enum class SaverMode {
  kSettings,  // the settings dialog, owned by `window` when it is not 0
  kRun,       // full screen on every monitor
  kPreview,   // a child covering the client area of `window`
};

struct SaverCall {
  SaverMode mode = SaverMode::kSettings;
  std::uint64_t window = 0;  // the handle named, or 0

  friend bool operator==(const SaverCall&, const SaverCall&) = default;
};

// The words after the program's name.
SaverCall ReadSaverArguments(std::span<const std::string_view> words);

}  // namespace whirligo
