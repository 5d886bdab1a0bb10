// The tests' stand-in for the Screen Saver Settings page: a window of the
// given client size in a colour of its own, whose handle it prints as the
// decimal a screensaver's /p takes. It carries out the commands the test
// writes into a file (polled every 50 ms, removed once done):
//   size W H   the client area becomes W x H pixels
//   close      the window is destroyed (the program goes on until ended)
//
//   preview_parent.exe WIDTH HEIGHT COMMAND_FILE
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr COLORREF kColour = RGB(0x12, 0x34, 0x56);
std::wstring commandFile;
HWND parent = nullptr;

void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
  FILE* file = _wfopen(commandFile.c_str(), L"r");
  if (file == nullptr) return;
  char command[16] = {};
  int width = 0;
  int height = 0;
  const int read = std::fscanf(file, "%15s %d %d", command, &width, &height);
  std::fclose(file);
  if (read == 3 && std::string(command) == "size") {
    SetWindowPos(parent, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (read >= 1 && std::string(command) == "close" && parent != nullptr) {
    DestroyWindow(parent);
    parent = nullptr;
  } else {
    return;  // not whole yet
  }
  DeleteFileW(commandFile.c_str());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  commandFile = argv[3];
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = CreateSolidBrush(kColour);
  windowClass.lpszClassName = L"WhirligoTestPreviewParent";
  RegisterClassW(&windowClass);
  // A popup: its client area is the whole window, where it was put.
  parent = CreateWindowExW(0, windowClass.lpszClassName, L"Preview parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40,
                           30, _wtoi(argv[1]), _wtoi(argv[2]), nullptr, nullptr, windowClass.hInstance, nullptr);
  if (parent == nullptr) return 1;
  std::printf("%llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(parent)));
  std::fflush(stdout);
  SetTimer(nullptr, 0, 50, Poll);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
