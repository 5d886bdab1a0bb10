// Whether the program runs under Wine (ntdll names Wine's version), where
// a few things of Windows work otherwise.
#pragma once

#include <windows.h>

namespace whirligo {

inline bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace whirligo
