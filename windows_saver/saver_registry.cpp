/*
 * Keeps the saver's options as values of one per-user key, a value for each entry of
 * kSaverSettings. Flags are written as DWORDs and the rest as strings, but reading turns both into
 * text for SaverOptions to interpret. A value that cannot be read counts as absent.
 */
#include "windows_saver/saver_registry.h"

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>

#include "windows/utf16_text.h"
#include "windows_saver/saver_settings.h"

namespace whirligo {

namespace {

constexpr wchar_t kKey[] = L"Software\\Whirligo";

std::wstring Wide(std::string_view utf8) {
  const std::u16string units = Utf16FromUtf8(utf8);
  return {units.begin(), units.end()};
}

std::optional<std::string> ReadValue(HKEY key, const SaverSetting& setting) {
  const std::wstring name = Wide(setting.name);
  DWORD type = 0;
  wchar_t text[64] = {};
  // One character is held back for the terminator added below, as a registry string may be stored
  // without one. At most 126 bytes arrive, so the index is at most 63. A longer value fails the
  // query and counts as absent.
  DWORD size = sizeof text - sizeof(wchar_t);
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  if (type == REG_DWORD && size == sizeof(DWORD)) {
    DWORD number = 0;
    std::memcpy(&number, text, sizeof number);
    return std::to_string(number);
  }
  if (type != REG_SZ) return std::nullopt;
  text[size / sizeof(wchar_t)] = 0;
  return Utf8FromUtf16(reinterpret_cast<const char16_t*>(text));
}

}  // namespace

StartOptions ReadSaverRegistry() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return SaverOptions([](const SaverSetting&) { return std::optional<std::string>(); });
  }
  // The lambda uses the open key, so the key is closed only after SaverOptions returns.
  StartOptions options = SaverOptions([key](const SaverSetting& setting) { return ReadValue(key, setting); });
  RegCloseKey(key);
  return options;
}

bool WriteSaverRegistry(const StartOptions& options) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const std::vector<std::string> values = SaverValues(options);
  bool written = true;
  for (std::size_t i = 0; i < kSaverSettings.size(); ++i) {
    const std::wstring name = Wide(kSaverSettings[i].name);
    LSTATUS status = ERROR_SUCCESS;
    if (kSaverSettings[i].flag) {
      // Any text but "0" is stored as 1.
      const DWORD number = values[i] == "0" ? 0 : 1;
      status = RegSetValueExW(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    } else {
      const std::wstring text = Wide(values[i]);
      // The size is in bytes and includes the terminator: "25" takes 6.
      status = RegSetValueExW(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    }
    // One failure does not stop the loop, so false can mean that some values were written.
    written = written && status == ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return written;
}

}  // namespace whirligo
