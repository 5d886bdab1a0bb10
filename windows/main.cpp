// The Windows edition's entry point: the same start-up as on a terminal,
// with the Windows console as the device. The command line comes as UTF-16
// (wmain) and is read as UTF-8 like everywhere else.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/option_environment.h"
#include "app/option_words.h"
#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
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
  std::vector<std::string_view> arguments(words.begin(), words.end());
  std::string kept;
  std::string noColor;
  const bool hasKept = Variable(L"WHIRLIGO_OPTIONS", &kept);
  const bool hasNoColor = Variable(L"NO_COLOR", &noColor);
  const whirligo::CommandLine line =
      whirligo::ReadOptions(hasKept ? kept.c_str() : nullptr, hasNoColor ? noColor.c_str() : nullptr, arguments,
                            whirligo::Edition::kWindowsConsole);
  // A refused line ends the program before any screen opens; the word in
  // it is escaped already.
  if (!line.refusal.empty()) {
    ErrorLine(line.refusal);
    return 2;
  }
  const whirligo::StartOptions& options = line.options;
  if (!options.help && !options.version && (!IsConsole(STD_OUTPUT_HANDLE) || !IsConsole(STD_INPUT_HANDLE))) {
    ErrorLine("whirligo: standard input and output are not a console; the display needs one");
    return 1;
  }
  // WHIRLIGO_CONSOLE=cells: the classic console's cells even where the
  // console takes escape sequences.
  std::string console;
  const bool cells = Variable(L"WHIRLIGO_CONSOLE", &console) && console == "cells";
  whirligo::WindowsDevice device({.speed = options.speed,
                                  .palette = options.palette,
                                  .fit = options.fit,
                                  .screensaver = options.screensaver,
                                  .cells = cells});
  whirligo::TextConsole text(device);
  whirligo::ProgramState state;
  try {
    whirligo::RunWhirligo(options, state, text);
  } catch (const whirligo::ConsoleEnded& ended) {
    return ended.status;
  }
  return device.Finish(text.Grid(), text.CursorRow(), text.CursorColumn());
}
