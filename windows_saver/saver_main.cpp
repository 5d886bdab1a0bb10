// The screensaver's entry point (whirligo.scr, a Windows program with no
// console): Windows' arguments say whether to run it on the monitors, show
// it in the settings page's preview or show its settings. A run takes its
// settings from the registry and is the same program as on a terminal,
// ending on a key, a click or a move of the pointer, with status 0.
#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/program_state.h"
#include "app/start_up.h"
#include "console/text_console.h"
#include "windows/utf16_text.h"
#include "windows_saver/saver_arguments.h"
#include "windows_saver/saver_registry.h"
#include "windows_saver/saver_screen.h"
#include "windows_saver/settings_dialog.h"

namespace {

int Run(std::unique_ptr<whirligo::SaverScreen> screen, const whirligo::StartOptions& options) {
  if (screen == nullptr) return 1;
  whirligo::TextConsole text(*screen);
  whirligo::ProgramState state;
  whirligo::RunWhirligo(options, state, text);
  return 0;
}

}  // namespace

// A GUI program's wmain: the runtime reads its arguments as it does a
// console program's.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.push_back(whirligo::Utf8FromUtf16(reinterpret_cast<const char16_t*>(argv[i])));
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  const whirligo::SaverCall call = whirligo::ReadSaverArguments(arguments);
  whirligo::StartOptions options = whirligo::ReadSaverRegistry();
  switch (call.mode) {
    case whirligo::SaverMode::kRun:
      options.screensaver = true;
      return Run(whirligo::SaverScreen::OnMonitors(options), options);
    case whirligo::SaverMode::kPreview:
      return Run(whirligo::SaverScreen::InPreview(options, reinterpret_cast<HWND>(call.window)), options);
    case whirligo::SaverMode::kSettings:
      break;
  }
  const HWND owner = reinterpret_cast<HWND>(call.window);
  whirligo::ShowSettingsDialog(IsWindow(owner) ? owner : nullptr);
  return 0;
}
