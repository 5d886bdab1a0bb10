// The main loop: one pass brings the screen up to date, reads one key and
// carries out its command, or ticks.
#pragma once

#include <string_view>

#include "app/program_state.h"
#include "console/text_console.h"

namespace whirligo {

// The first column of the clock line on a screen of `columns` columns: 30
// on 80 columns, half a column further right for every column more and
// further left for every column less (10 on 40, where the line ends in
// column 28).
constexpr int ClockColumn(int columns) { return 30 + HalfColumnsPastDefault(columns); }

void RunMainLoop(ProgramState& state, TextConsole& console);
// A size that the device now gives for the mode and that differs from the
// grid's: the console takes it and the next layout is due at once. The
// same size changes nothing.
void FollowScreenSize(ProgramState& state, TextConsole& console);
void RunPass(ProgramState& state, TextConsole& console);
// The clock line, one panel step and the two AutoChange draws.
void Tick(ProgramState& state, TextConsole& console);
void RunKeyCommand(std::string_view key, ProgramState& state, TextConsole& console);
// The key whose command a pass runs, from the key it read and the console's
// uptime: Esc once the time to end has come, and for any key in screensaver
// mode; else the key read.
std::string_view PassKey(std::string_view key, const ProgramState& state, double uptime);

}  // namespace whirligo
