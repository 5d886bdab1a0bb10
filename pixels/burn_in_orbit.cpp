#include "pixels/burn_in_orbit.h"

namespace whirligo {

OrbitOffset OrbitAt(long long step) {
  const int at = static_cast<int>(((step % kOrbitSteps) + kOrbitSteps) % kOrbitSteps);
  const int edge = at / kOrbitSpan;
  const int along = at % kOrbitSpan;
  switch (edge) {
    case 0:
      return {along, 0};
    case 1:
      return {kOrbitSpan, along};
    case 2:
      return {kOrbitSpan - along, kOrbitSpan};
    default:
      return {0, kOrbitSpan - along};
  }
}

}  // namespace whirligo
