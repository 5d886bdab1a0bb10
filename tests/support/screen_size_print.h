// How test failures show a screen size: columns x rows.
#pragma once

#include <ostream>

#include "console/screen_grid.h"

namespace whirligo {

inline void PrintTo(const ScreenSize& size, std::ostream* out) { *out << size.columns << "x" << size.rows; }

}  // namespace whirligo
