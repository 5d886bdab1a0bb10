// A hundred million passes at each row count, the invariants checked at
// intervals. Long: run by the release tests (label soak).
#include <gtest/gtest.h>

#include "../support/soak_run.h"

namespace whirligo::soak {
namespace {

class LongSoakTest : public ::testing::TestWithParam<int> {};

TEST_P(LongSoakTest, AHundredMillionPasses) {
  Soak soak(GetParam());
  soak.Run(Passes(100000000), static_cast<unsigned>(GetParam()) * 7919u, 1009);
}

INSTANTIATE_TEST_SUITE_P(RowCounts, LongSoakTest, ::testing::Values(25, 43, 50));

}  // namespace
}  // namespace whirligo::soak
