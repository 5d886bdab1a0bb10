#include "windows_saver/saver_settings.h"

#include <charconv>

#include "app/option_table.h"

namespace whirligo {

std::string_view PaletteWord(Palette palette) {
  switch (palette) {
    case Palette::kTerminal:
      return "terminal";
    case Palette::kMono:
      return "mono";
    case Palette::kPc:
      break;
  }
  return "pc";
}

StartOptions SaverOptions(const SettingReader& read) {
  StartOptions options;
  for (const SaverSetting& setting : kSaverSettings) {
    const std::optional<std::string> value = read(setting);
    if (!value) continue;
    const OptionWord* word = FindOptionWord(setting.optionWord);
    if (word == nullptr) continue;
    if (setting.flag) {
      // Any number but 0 sets it; 0 leaves the default.
      const std::optional<std::uint32_t> number = WholeNumber(*value);
      if (number && *number != 0) word->take({}, options);
      continue;
    }
    // A refused value leaves the options as they were.
    StartOptions tried = options;
    if (word->take(*value, tried)) options = tried;
  }
  return options;
}

std::string SpeedText(double speed) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, speed, std::chars_format::fixed);
  if (error != std::errc()) return "1";
  return {text, end};
}

std::vector<std::string> SaverValues(const StartOptions& options) {
  std::vector<std::string> values;
  for (const SaverSetting& setting : kSaverSettings) values.push_back(setting.value(options));
  return values;
}

}  // namespace whirligo
