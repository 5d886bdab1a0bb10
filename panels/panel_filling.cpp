#include "panels/panel_filling.h"

namespace whirligo {

void FillPendingPanels(ProgramState& state, TextConsole& console) {
  (void)state;
  (void)console;
}

void StepRandomPanel(ProgramState& state, TextConsole& console) {
  (void)state;
  (void)console;
}

}  // namespace whirligo
