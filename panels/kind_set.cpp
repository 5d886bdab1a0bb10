#include "panels/kind_set.h"

#include <cstddef>

#include "console/ascii.h"
#include "panels/panel_kinds.h"

namespace whirligo {

namespace {

bool SameBlind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<KindSet> KindSetOfList(std::string_view list) {
  KindSet kinds = 0;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    const PanelKindRow* named = nullptr;
    for (const PanelKindRow& row : kPanelKinds) {
      if (SameBlind(row.name, name)) named = &row;
    }
    if (named == nullptr || HasKind(kinds, named->kind)) return std::nullopt;
    kinds = static_cast<KindSet>(kinds | KindBit(named->kind));
    if (comma == std::string_view::npos) return kinds;
    list.remove_prefix(comma + 1);
  }
}

}  // namespace whirligo
