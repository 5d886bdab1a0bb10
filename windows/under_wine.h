// Whether the program runs under Wine (ntdll names Wine's version), where
// a few things of Windows work otherwise: its console on a Unix terminal
// passes escape sequences on to the terminal (windows/windows_device.cpp),
// and it shows no child window of another program's window (the
// screensaver's preview, windows_saver/saver_screen.cpp).
#pragma once

#include <windows.h>

namespace whirligo {

inline bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace whirligo
