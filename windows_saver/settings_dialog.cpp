/*
 * Shows the settings in a modal dialog and stores them on OK. ShowSettingsDialog reads the options
 * and passes their address to DialogProcedure, which fills the controls from them and, on OK,
 * reads the controls back and writes the registry. The lists carry no data but their rows'
 * positions, so FillDialog and ReadDialog must agree on the order of the speeds and palettes.
 */
#include "windows_saver/settings_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "windows/utf16_text.h"
#include "windows_saver/saver_registry.h"
#include "windows_saver/saver_resources.h"
#include "windows_saver/saver_settings.h"

namespace whirligo {

namespace {

// The speeds the list offers; a speed kept in the registry that is not
// among them is offered too.
constexpr std::array kSpeeds = {0.1, 0.25, 0.5, 1.0, 2.0, 4.0, 10.0};

struct PaletteChoice {
  Palette palette;
  const wchar_t* name;
};
// The PC's colours and the terminal's are one in pixels.
constexpr std::array kPalettes = {
    PaletteChoice{Palette::kPc, L"The PC's own"}, PaletteChoice{Palette::kMono, L"Monochrome: grey and white on black"},
    PaletteChoice{Palette::kGreen, L"Green phosphor"}, PaletteChoice{Palette::kAmber, L"Amber phosphor"}};

// A wchar_t on Windows is one UTF-16 unit, so the units are copied one for one, surrogate pairs
// included.
std::wstring Wide(const std::string& utf8) {
  const std::u16string units = Utf16FromUtf8(utf8);
  return {units.begin(), units.end()};
}

std::wstring SpeedName(double speed) {
  std::wstring name = Wide(SpeedText(speed)) + L" x";
  if (speed == 1.0) name += L" (the normal pace)";
  return name;
}

// The speeds offered, in order, the kept one among them.
std::vector<double> SpeedChoices(double kept) {
  std::vector<double> speeds(kSpeeds.begin(), kSpeeds.end());
  if (std::find(speeds.begin(), speeds.end(), kept) == speeds.end()) {
    // Put before the first larger speed, which keeps the list sorted: a kept 3 goes between 2 and
    // 4, at index 5. The list then has eight rows, not seven.
    speeds.insert(std::upper_bound(speeds.begin(), speeds.end(), kept), kept);
  }
  return speeds;
}

void FillDialog(HWND dialog, const StartOptions& options) {
  const HWND speeds = GetDlgItem(dialog, WHIRLIGO_SPEED_LIST);
  const std::vector<double> choices = SpeedChoices(options.speed);
  for (double speed : choices) {
    SendMessageW(speeds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(SpeedName(speed).c_str()));
  }
  const auto kept = std::find(choices.begin(), choices.end(), options.speed) - choices.begin();
  SendMessageW(speeds, CB_SETCURSEL, static_cast<WPARAM>(kept), 0);
  const HWND palettes = GetDlgItem(dialog, WHIRLIGO_PALETTE_LIST);
  for (const PaletteChoice& choice : kPalettes) {
    SendMessageW(palettes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice.name));
  }
  // A palette with no row of its own shows as the first one.
  std::size_t shown = 0;
  for (std::size_t i = 0; i < kPalettes.size(); ++i) {
    if (kPalettes[i].palette == options.palette) shown = i;
  }
  SendMessageW(palettes, CB_SETCURSEL, shown, 0);
  CheckDlgButton(dialog, WHIRLIGO_FIT_BOX, options.fit ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, WHIRLIGO_MIX_BOX, options.mix ? BST_CHECKED : BST_UNCHECKED);
}

// The options come in as they were when the dialog was filled. Their speed rebuilds the same
// choices, so a row's index means the same speed, and whatever the dialog has no control for
// passes through unchanged. With no row chosen, the old speed or palette stays.
StartOptions ReadDialog(HWND dialog, StartOptions options) {
  const auto chosen = SendMessageW(GetDlgItem(dialog, WHIRLIGO_SPEED_LIST), CB_GETCURSEL, 0, 0);
  const std::vector<double> choices = SpeedChoices(options.speed);
  if (chosen != CB_ERR && static_cast<std::size_t>(chosen) < choices.size()) {
    options.speed = choices[static_cast<std::size_t>(chosen)];
  }
  const auto palette = SendMessageW(GetDlgItem(dialog, WHIRLIGO_PALETTE_LIST), CB_GETCURSEL, 0, 0);
  if (palette != CB_ERR && static_cast<std::size_t>(palette) < kPalettes.size()) {
    options.palette = kPalettes[static_cast<std::size_t>(palette)].palette;
  }
  options.fit = IsDlgButtonChecked(dialog, WHIRLIGO_FIT_BOX) == BST_CHECKED;
  options.mix = IsDlgButtonChecked(dialog, WHIRLIGO_MIX_BOX) == BST_CHECKED;
  return options;
}

INT_PTR CALLBACK DialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* options = reinterpret_cast<const StartOptions*>(lParam);
      // Kept for the OK button. The pointer stays good because the options live in
      // ShowSettingsDialog, which does not return before the dialog has closed.
      SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      FillDialog(dialog, *options);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        const auto* options = reinterpret_cast<const StartOptions*>(GetWindowLongPtrW(dialog, DWLP_USER));
        // A failed write brings a warning, and the dialog closes all the same.
        if (!WriteSaverRegistry(ReadDialog(dialog, *options))) {
          MessageBoxW(dialog,
                      L"The settings could not be kept in the registry (HKEY_CURRENT_USER\\Software\\Whirligo).",
                      L"Whirligo", MB_OK | MB_ICONWARNING);
        }
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      // Esc and the title bar's close button arrive as IDCANCEL too; nothing is written.
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return FALSE;
}

}  // namespace

void ShowSettingsDialog(HWND owner) {
  const StartOptions options = ReadSaverRegistry();
  DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(WHIRLIGO_SETTINGS_DIALOG), owner, DialogProcedure,
                  reinterpret_cast<LPARAM>(&options));
}

}  // namespace whirligo
