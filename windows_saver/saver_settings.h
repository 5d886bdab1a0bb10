// The screensaver's settings as values of the registry key
// HKEY_CURRENT_USER\Software\Whirligo: a value a setting, each the value
// of one of the program's option words, so that what the registry may hold
// is what the command line takes. Speed and Palette are texts (REG_SZ:
// "2.5", "mono"), Fit and Mix numbers (REG_DWORD: 0 or 1). A value that is missing
// or that its option word refuses leaves the option's default.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace whirligo {

struct SaverSetting {
  std::string_view name;        // the registry value's name
  std::string_view optionWord;  // the option word it stands for
  bool flag;                    // a word without a value, kept as a REG_DWORD 0 or 1
  // The value for the options: a flag's "1" or "0", else the option word's
  // value as the command line would give it.
  std::string (*value)(const StartOptions& options);
};

// A speed as the shortest decimal text that reads back as it ("0.25", "2").
std::string SpeedText(double speed);
std::string_view PaletteWord(Palette palette);

inline constexpr std::array kSaverSettings{
    SaverSetting{"Speed", "--speed", false, [](const StartOptions& options) { return SpeedText(options.speed); }},
    SaverSetting{"Fit", "--fit", true,
                 [](const StartOptions& options) { return std::string(options.fit ? "1" : "0"); }},
    SaverSetting{"Palette", "--palette", false,
                 [](const StartOptions& options) { return std::string(PaletteWord(options.palette)); }},
    SaverSetting{"Mix", "--mix", true,
                 [](const StartOptions& options) { return std::string(options.mix ? "1" : "0"); }},
};

// A setting's value as read: the text of a REG_SZ, the decimal digits of a
// REG_DWORD; none where there is no such value.
using SettingReader = std::function<std::optional<std::string>(const SaverSetting&)>;

// The options from the defaults and what the reader gives.
StartOptions SaverOptions(const SettingReader& read);

// The value of each setting for these options, in the order of
// kSaverSettings.
std::vector<std::string> SaverValues(const StartOptions& options);

}  // namespace whirligo
