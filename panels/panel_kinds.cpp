#include "panels/panel_kinds.h"

#include <cstdio>
#include <cstdlib>

namespace whirligo {

namespace {

// Each kind's row number in the registry, by the kind's value.
using RowIndex = std::array<std::size_t, static_cast<std::size_t>(PanelKind::End)>;
constexpr RowIndex RowIndexOfKinds() {
  RowIndex index{};
  for (std::size_t i = 0; i < kPanelKinds.size(); ++i) index[static_cast<std::size_t>(kPanelKinds[i].kind)] = i;
  return index;
}
constexpr RowIndex kRowIndex = RowIndexOfKinds();

}  // namespace

const PanelKindRow& KindRow(PanelKind kind) {
  const auto value = static_cast<std::size_t>(kind);
  if (kind == PanelKind::None || value >= kRowIndex.size()) {
    // Callers deal with None themselves, and no other value is made: a
    // broken invariant, not a state to go on from.
    if (kind == PanelKind::None) {
      std::fputs("whirligo: panel kind None has no operations\n", stderr);
    } else {
      std::fprintf(stderr, "whirligo: panel kind %d has no operations\n", static_cast<int>(kind));
    }
    std::abort();
  }
  return kPanelKinds[kRowIndex[value]];
}

PanelKind KindForDraw(int r) { return KindForDraw(r, kEveryKind); }

PanelKind KindForDraw(int r, KindSet kinds) {
  int last = 0;
  PanelKind found = PanelKind::None;
  for (const PanelKindRow& row : kPanelKinds) {
    if (!HasKind(kinds, row.kind)) continue;
    last += row.share;
    found = row.kind;
    if (r <= last) return row.kind;
  }
  return found;
}

}  // namespace whirligo
