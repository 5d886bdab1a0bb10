// The numbers of the screensaver's resources and of its dialog's controls,
// shared by whirligo_scr.rc and the code.
#pragma once

#define WHIRLIGO_SETTINGS_DIALOG 100
#define WHIRLIGO_SPEED_LIST 101
#define WHIRLIGO_FIT_BOX 102
#define WHIRLIGO_PALETTE_LIST 103
#define WHIRLIGO_MIX_BOX 104
// The description that the Screen Saver Settings list shows.
#define WHIRLIGO_DESCRIPTION 1
