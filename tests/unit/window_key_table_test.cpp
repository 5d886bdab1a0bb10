// The window edition's column of the key table: each key's X11 keysyms,
// the key's own and the keypad's, read as the key.
#include <gtest/gtest.h>

#include <string>

#include "console/key_table.h"
#include "x11/window_keys.h"

namespace whirligo {
namespace {

TEST(WindowKeyTableTest, EveryKeysymOfTheTableGivesItsKey) {
  for (const PcKey& row : kKeyTable) {
    for (const std::uint32_t keysym : row.keysyms) {
      if (keysym == 0) continue;
      EXPECT_EQ(WindowKey(keysym, ""), KeyText(row.key)) << row.capability << " " << keysym;
    }
  }
}

}  // namespace
}  // namespace whirligo
