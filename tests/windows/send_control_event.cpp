// A helper of the Windows tests, run under Wine beside the program: sends
// the running process named on its command line a console control event
// as Windows does, by a thread of that process started at the system's
// control routine (kernelbase's CtrlRoutine) with the event's number. Wine
// sends no close event when a console window closes (it ends the console's
// programs at once), so this is how the tests close the window as Windows
// would.
//
//   send_control_event.exe whirligo.exe 2      (CTRL_CLOSE_EVENT)
//
// Exits with 0 when the thread started, else 1.
#include <windows.h>
#include <tlhelp32.h>

#include <cwchar>
#include <cwctype>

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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  const DWORD process = ProcessNamed(argv[1]);
  const DWORD event = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
  const HMODULE kernelbase = GetModuleHandleW(L"kernelbase.dll");
  const FARPROC routine = kernelbase == nullptr ? nullptr : GetProcAddress(kernelbase, "CtrlRoutine");
  if (process == 0 || routine == nullptr) return 1;
  const HANDLE target = OpenProcess(
      PROCESS_CREATE_THREAD | PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION | PROCESS_VM_WRITE | PROCESS_VM_READ,
      FALSE, process);
  if (target == nullptr) return 1;
  const HANDLE thread = CreateRemoteThread(target, nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(routine),
                                           reinterpret_cast<void*>(static_cast<ULONG_PTR>(event)), 0, nullptr);
  CloseHandle(target);
  if (thread == nullptr) return 1;
  CloseHandle(thread);
  return 0;
}
