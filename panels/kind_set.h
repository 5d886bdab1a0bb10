// The kinds a run shows: a set of panel kinds, one bit a kind. A run shows
// every kind unless its user names fewer.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "layout/panel_table.h"

namespace whirligo {

using KindSet = std::uint16_t;

constexpr KindSet KindBit(PanelKind kind) { return static_cast<KindSet>(1u << static_cast<unsigned>(kind)); }

constexpr KindSet EveryKind() {
  KindSet kinds = 0;
  for (int k = static_cast<int>(PanelKind::None) + 1; k < static_cast<int>(PanelKind::End); ++k) {
    kinds = static_cast<KindSet>(kinds | KindBit(static_cast<PanelKind>(k)));
  }
  return kinds;
}
inline constexpr KindSet kEveryKind = EveryKind();

constexpr bool HasKind(KindSet kinds, PanelKind kind) { return (kinds & KindBit(kind)) != 0; }

// The kinds of a comma list of the kinds' names, case-blind ("bars,HexDump");
// nothing for an empty list, an empty, unknown or repeated name.
std::optional<KindSet> KindSetOfList(std::string_view list);

}  // namespace whirligo
