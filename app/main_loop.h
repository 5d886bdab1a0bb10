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

// The first column of the title, and the most characters of it a screen of
// `columns` columns shows: up to two cells before the clock line (25 on 80
// columns).
inline constexpr int kTitleColumn = 3;
constexpr int TitleRoom(int columns) { return ClockColumn(columns) - 2 - kTitleColumn; }

void RunMainLoop(ProgramState& state, TextConsole& console);
// A size that the device now gives for the mode and that differs from the
// grid's: once it has held still for the quiet time (app/resize_settling.h)
// the console takes it and the next layout is due at once, so that a burst
// of sizes is one layout. The same size changes nothing.
void FollowScreenSize(ProgramState& state, TextConsole& console);
void RunPass(ProgramState& state, TextConsole& console);
// The title over the frame's top row, where there is one.
void WriteTitle(const ProgramState& state, TextConsole& console);
// The clock line, the panel steps with a draw of the AutoChange panel event
// each (one on 80 columns, app/tick_steps.h), the AutoChange screen event.
void Tick(ProgramState& state, TextConsole& console);
void RunKeyCommand(std::string_view key, ProgramState& state, TextConsole& console);
// The key whose command a pass runs, from the key it read and the console's
// uptime: Esc once the time to end has come, and for any key in screensaver
// mode; else the key read.
std::string_view PassKey(std::string_view key, const ProgramState& state, double uptime);

}  // namespace whirligo
