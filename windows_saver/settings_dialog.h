// The screensaver's settings dialog: speed, colours, fit and mix, read from and
// kept in the registry (windows_saver/saver_registry.h).
#pragma once

#include <windows.h>

namespace whirligo {

// Shows the dialog, owned by `owner` (none: nullptr) and modal to it, until
// OK or Cancel. OK keeps the settings.
void ShowSettingsDialog(HWND owner);

}  // namespace whirligo
