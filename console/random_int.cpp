#include "console/random_int.h"

#include <cmath>

namespace whirligo {

int RandomInt(TextConsole& console, int n) {
  const float product = console.Random() * static_cast<float>(n);
  return static_cast<int>(std::floor(product)) + 1;
}

}  // namespace whirligo
