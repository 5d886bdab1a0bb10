#include "layout/screen_tiling.h"

namespace whirligo {

void LayOutScreen(ProgramState& state, TextConsole& console) {
  (void)console;
  state.needLayout = false;
}

}  // namespace whirligo
