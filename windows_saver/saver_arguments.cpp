/*
 * Reads the first word, and the second only for a /p without a colon. Whatever does not fit falls
 * back to the settings with window 0, so bad input is never reported as an error.
 */
#include "windows_saver/saver_arguments.h"

#include <charconv>
#include <optional>
#include <system_error>

#include "console/ascii.h"

namespace whirligo {

namespace {

// A window handle: decimal digits alone, not 0, within 64 bits.
std::optional<std::uint64_t> Handle(std::string_view text) {
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number past 64 bits sets `error`, so it is refused, not wrapped.
  if (error != std::errc() || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

}  // namespace

SaverCall ReadSaverArguments(std::span<const std::string_view> words) {
  const SaverCall settings;
  if (words.empty()) return settings;
  const std::string_view word = words[0];
  if (word.size() < 2 || (word[0] != '/' && word[0] != '-')) return settings;
  const char letter = AsciiLower(word[1]);
  const std::string_view rest = word.substr(2);
  // The handle after a colon, else (for /p) in the next word.
  std::optional<std::uint64_t> handle;
  if (rest.starts_with(':')) {
    handle = Handle(rest.substr(1));
    // A colon must bring a valid handle: /p: and /p:0 end here, without trying the next word.
    if (!handle) return settings;
  } else if (!rest.empty()) {
    // Longer words are refused, so /start is not taken for /s.
    return settings;
  }
  switch (letter) {
    case 's':
      return handle ? settings : SaverCall{SaverMode::kRun, 0};
    case 'c':
      return {SaverMode::kSettings, handle.value_or(0)};
    case 'p':
      // A handle after the colon wins: /p:12 99 gives 12.
      if (!handle && words.size() > 1) handle = Handle(words[1]);
      return handle ? SaverCall{SaverMode::kPreview, *handle} : settings;
    default:
      return settings;
  }
}

}  // namespace whirligo
