// The program from its start to its exit lines.
#pragma once

#include "app/command_line.h"
#include "app/program_state.h"
#include "console/text_console.h"

namespace whirligo {

// Start-up, the main loop until Esc (unless the help screen was asked for),
// then the exit lines: BeginRun, RunMainLoop, EndRun.
void RunWhirligo(const StartOptions& options, ProgramState& state, TextConsole& console);

// The two ends of a run, which every edition goes through, whether its main
// loop runs in one go or pass by pass. BeginRun: start-up and its screen
// shown, unless only the version lines are asked for (state.running then
// stays false, so the main loop runs no pass). EndRun: the exit lines,
// unless the run was started to end quietly (the version lines alone are
// written all the same: they are what was asked for).
void BeginRun(const StartOptions& options, ProgramState& state, TextConsole& console);
void EndRun(const ProgramState& state, TextConsole& console);

// The start-up steps: screen height, seed, help screen, the program-wide
// state and the word lists. Leaves state.running false after the help screen.
void StartUp(const StartOptions& options, ProgramState& state, TextConsole& console);

void WriteHelpScreen(TextConsole& console);
// The lines that follow the help screen for -h and --help: every option
// word the edition takes, one line each, named as its user gives them.
void WriteOptionHelp(TextConsole& console, Edition edition = Edition::kTerminal);
void WriteExitLines(TextConsole& console);

}  // namespace whirligo
