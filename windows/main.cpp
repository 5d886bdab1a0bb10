// The Windows edition's entry point: the same start-up as on a terminal,
// with the Windows console as the device. The command line comes as UTF-16
// (wmain) and is read as UTF-8 like everywhere else.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/edition_main.h"
#include "windows/utf16_text.h"
#include "windows/windows_device.h"

namespace {

// An environment variable's value as UTF-8, or nothing when it is not set.
bool Variable(const wchar_t* name, std::string* value) {
  const wchar_t* text = _wgetenv(name);
  if (text == nullptr) return false;
  *value = whirligo::Utf8FromUtf16(reinterpret_cast<const char16_t*>(text));
  return true;
}

// A line on standard error: through the console as UTF-16 where standard
// error is one, else as UTF-8 bytes.
void ErrorLine(const std::string& utf8) {
  const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  if (GetConsoleMode(error, &mode)) {
    const std::u16string text = whirligo::Utf16FromUtf8(utf8 + "\r\n");
    DWORD written = 0;
    WriteConsoleW(error, reinterpret_cast<const wchar_t*>(text.data()), static_cast<DWORD>(text.size()), &written,
                  nullptr);
  } else {
    std::fprintf(stderr, "%s\n", utf8.c_str());
  }
}

bool IsConsole(DWORD which) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(which), &mode) != FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.push_back(whirligo::Utf8FromUtf16(reinterpret_cast<const char16_t*>(argv[i])));
  std::string kept;
  std::string noColor;
  const bool hasKept = Variable(L"WHIRLIGO_OPTIONS", &kept);
  const bool hasNoColor = Variable(L"NO_COLOR", &noColor);
  whirligo::EditionStart start;
  start.edition = whirligo::Edition::kWindowsConsole;
  start.kept = hasKept ? kept.c_str() : nullptr;
  start.noColor = hasNoColor ? noColor.c_str() : nullptr;
  start.arguments.assign(words.begin(), words.end());
  start.errorLine = ErrorLine;
  start.hasScreen = [] { return IsConsole(STD_OUTPUT_HANDLE) && IsConsole(STD_INPUT_HANDLE); };
  start.noScreen = "whirligo: standard input and output are not a console; the display needs one";
  return whirligo::RunEdition(start, [](const whirligo::StartOptions& options) {
    // WHIRLIGO_CONSOLE=cells: the classic console's cells even where the
    // console takes escape sequences.
    std::string console;
    const bool cells = Variable(L"WHIRLIGO_CONSOLE", &console) && console == "cells";
    return std::make_unique<whirligo::WindowsDevice>(whirligo::ConsoleSettings{.speed = options.speed,
                                                                               .palette = options.palette,
                                                                               .fit = options.fit,
                                                                               .screensaver = options.screensaver,
                                                                               .cells = cells});
  });
}
