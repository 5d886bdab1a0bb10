// The program-wide state as the panels see it: the layout's part and the
// panels' own.
#pragma once

#include <string>

#include "layout/layout_state.h"
#include "panels/kind_set.h"
#include "panels/word_lists.h"

namespace whirligo {

struct PanelState : LayoutState {
  std::string shadeChars;  // the characters of Shade panels
  WordLists words;
  KindSet kinds = kEveryKind;  // the kinds the fill pass draws from
  // Every refill draws its kind from those kinds: a Progress panel is no
  // longer refilled as Progress for good.
  bool mix = false;
};

}  // namespace whirligo
