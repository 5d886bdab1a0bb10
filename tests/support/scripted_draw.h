// Scripting random draws: the Random() value for which RandomInt(n) gives k,
// the middle of k's share of [0, 1).
#pragma once

namespace whirligo {

inline float DrawFor(int n, int k) { return static_cast<float>((k - 0.5) / n); }

}  // namespace whirligo
