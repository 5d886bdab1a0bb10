/*
 * Turns registry values into options and back through the table kSaverSettings. SaverOptions hands
 * each value found to its option word, so the command line's own checks apply, and starts from the
 * defaults. SaverValues goes the other way, with SpeedText and PaletteWord giving the texts.
 */
#include "windows_saver/saver_settings.h"

#include <algorithm>
#include <charconv>

#include "app/option_table.h"

namespace whirligo {

std::string_view PaletteWord(Palette palette) {
  // Its name among the palette's names, in the same order.
  std::string_view names = kPaletteNames;
  for (const Palette named : kPalettesByName) {
    const std::string_view name = names.substr(0, names.find(' '));
    if (named == palette) return name;
    // Drops the name and the space after it. The last name has no space, so size + 1 would pass
    // the end; min stops it there.
    names.remove_prefix(std::min(names.size(), name.size() + 1));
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
  // Fixed form gives no exponent; a text longer than the buffer fails and becomes "1".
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
