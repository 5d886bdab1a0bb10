// The program-wide state: set at start-up, shared by every operation. One
// plain struct; its layout and panel parts are declared in the folders that
// use them (layout/layout_state.h, panels/panel_state.h).
#pragma once

#include <string>

#include "app/resize_settling.h"
#include "app/version.h"
#include "panels/panel_state.h"

namespace whirligo {

struct ProgramState : PanelState {
  bool running = false;
  bool autoChange = true;
  bool screensaver = false;  // any key ends the program as Esc does
  double exitAfter = 0.0;    // seconds of the console's uptime after which the
                             // program ends as Esc does; 0: never
  bool quietExit = false;    // the end writes no exit lines
  std::string title;         // in the grid's codes; written after every layout
  // The rows of the mode chosen on the command line (25, 43 or 50), for
  // which the screen size is asked at start-up and at every pass. 0 in a
  // state that start-up has not set: its screen keeps the size it has.
  int modeLines = 0;
  // A size the device asks for that waits to have held still.
  ResizeSettling resizing;
  // The part of a tick's panel step that a large screen carries to the next
  // tick (app/tick_steps.h).
  long stepCredit = 0;
};

}  // namespace whirligo
