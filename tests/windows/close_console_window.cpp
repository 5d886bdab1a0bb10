// A helper of the Windows window tests, run under Wine beside the program:
// sends WM_CLOSE to every console window whose title holds the text given,
// as the window's close box does. Exits with 0 when it found one, else 1.
//
//   close_console_window.exe whirligo.exe
#include <windows.h>

#include <cwchar>

namespace {

struct Search {
  const wchar_t* text;
  int found;
};

BOOL CALLBACK CloseIfTitled(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<Search*>(parameter);
  wchar_t title[512] = {};
  GetWindowTextW(window, title, 511);
  if (IsWindowVisible(window) && std::wcsstr(title, search->text) != nullptr) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    ++search->found;
  }
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  Search search{argv[1], 0};
  EnumWindows(CloseIfTitled, reinterpret_cast<LPARAM>(&search));
  return search.found > 0 ? 0 : 1;
}
