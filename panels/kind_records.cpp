#include "panels/kind_records.h"

#include <cstdio>
#include <cstdlib>

namespace whirligo {

void NoKindRecord(std::int16_t wanted, std::int16_t held) {
  std::fprintf(stderr, "whirligo: a panel's step needs kind record %d, and the panel holds %d\n", wanted, held);
  std::abort();
}

}  // namespace whirligo
