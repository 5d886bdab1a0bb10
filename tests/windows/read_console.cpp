// A helper of the Windows window tests, run under Wine beside the program:
// attaches to the console of the running process named on its command line
// and writes what that console's active screen buffer shows to a file: the
// window, the colour table (COLORREF values) and, for each row of the
// window, its text as UTF-8 and its cells' attributes in hexadecimal.
//
//   read_console.exe whirligo.exe Z:/tmp/out.txt
//
//   window LEFT TOP RIGHT BOTTOM
//   table 000000 800000 ...        (16 entries)
//   text ROW-TEXT                  (one line a row)
//   attributes 1F1F1E...           (one line a row, two digits a cell)
//
// Exits with 0 when it read the console, else 1.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

DWORD ProcessNamed(const wchar_t* name) {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD found = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (_wcsicmp(entry.szExeFile, name) == 0) found = entry.th32ProcessID;
  }
  CloseHandle(snapshot);
  return found;
}

std::string Utf8(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const DWORD process = ProcessNamed(argv[1]);
  if (process == 0) return 1;
  FreeConsole();
  if (!AttachConsole(process)) return 1;
  const HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (output == INVALID_HANDLE_VALUE || !GetConsoleScreenBufferInfoEx(output, &info)) return 1;
  const SMALL_RECT window = info.srWindow;
  const int columns = window.Right - window.Left + 1;
  const int rows = window.Bottom - window.Top + 1;
  std::vector<CHAR_INFO> cells(static_cast<std::size_t>(columns * rows));
  SMALL_RECT region = window;
  if (!ReadConsoleOutputW(output, cells.data(), {static_cast<SHORT>(columns), static_cast<SHORT>(rows)}, {0, 0},
                          &region)) {
    return 1;
  }
  std::string text = "window " + std::to_string(window.Left) + " " + std::to_string(window.Top) + " " +
                     std::to_string(window.Right) + " " + std::to_string(window.Bottom) + "\n";
  char hex[16];
  text += "table";
  for (const COLORREF colour : info.ColorTable) {
    std::snprintf(hex, sizeof hex, " %06lX", static_cast<unsigned long>(colour));
    text += hex;
  }
  text += "\n";
  for (int row = 0; row < rows; ++row) {
    std::wstring line;
    std::string attributes;
    for (int column = 0; column < columns; ++column) {
      const CHAR_INFO& cell = cells[static_cast<std::size_t>(row * columns + column)];
      line += cell.Char.UnicodeChar == 0 ? L' ' : cell.Char.UnicodeChar;
      std::snprintf(hex, sizeof hex, "%02X", cell.Attributes & 0xFF);
      attributes += hex;
    }
    text += "text " + Utf8(line.data(), static_cast<int>(line.size())) + "\n";
    text += "attributes " + attributes + "\n";
  }
  FILE* file = _wfopen(argv[2], L"wb");
  if (file == nullptr) return 1;
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
  return 0;
}
