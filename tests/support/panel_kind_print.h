// Panel kinds in test output by their names in the kind registry ("Bars",
// "None"), not as the bytes of the enumerator.
#pragma once

#include <ostream>

#include "panels/panel_kinds.h"

namespace whirligo {

inline void PrintTo(PanelKind kind, std::ostream* out) {
  const std::string_view name = KindName(kind);
  if (name.empty()) {
    *out << "PanelKind(" << static_cast<int>(kind) << ")";
  } else {
    *out << name;
  }
}

inline void PrintTo(const DrawRange& range, std::ostream* out) { *out << range.first << " to " << range.last; }

}  // namespace whirligo
