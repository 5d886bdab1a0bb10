// The settings under HKEY_CURRENT_USER\Software\Whirligo, read and written.
#pragma once

#include "app/command_line.h"

namespace whirligo {

// The options from the key's values (the defaults where there are none).
StartOptions ReadSaverRegistry();
// The settings of these options into the key, made where missing. False
// when the key cannot be written.
bool WriteSaverRegistry(const StartOptions& options);

}  // namespace whirligo
