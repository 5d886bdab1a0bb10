// Long runs of the whole program over the scripted device: after every pass
// the frame is intact and every panel field lies in its range.
#include <gtest/gtest.h>

#include "../support/soak_run.h"

namespace whirligo::soak {
namespace {

// A million passes at each row count (WHIRLIGO_SOAK_PASSES sets another
// count).
class SoakTest : public ::testing::TestWithParam<int> {};

TEST_P(SoakTest, AMillionPassesKeepTheFrameAndTheFields) {
  Soak soak(GetParam());
  soak.Run(Passes(1000000), static_cast<unsigned>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(RowCounts, SoakTest, ::testing::Values(25, 43, 50));

}  // namespace
}  // namespace whirligo::soak
