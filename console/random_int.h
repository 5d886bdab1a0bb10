// Random integers, drawn from the console's random source.
#pragma once

#include "console/text_console.h"

namespace whirligo {

// floor(Random() x n) + 1 in single precision: 1 to n for 1 <= n <= 32767.
// Random() gives a 24-bit real below 1, and such a value times any n in that
// range stays below n after rounding to single precision, so n + 1 never
// comes out.
int RandomInt(TextConsole& console, int n);

}  // namespace whirligo
