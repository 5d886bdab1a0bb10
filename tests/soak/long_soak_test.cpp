// A hundred million passes at each row count and on the largest, the
// smallest and the narrowest screens, the invariants checked at intervals.
// Long: run by the release tests (label soak).
#include <gtest/gtest.h>

#include "../support/screen_size_print.h"
#include "../support/soak_run.h"

namespace whirligo::soak {
namespace {

class LongSoakTest : public ::testing::TestWithParam<int> {};

TEST_P(LongSoakTest, AHundredMillionPasses) {
  Soak soak(GetParam());
  soak.Run(Passes(100000000), static_cast<unsigned>(GetParam()) * 7919u, 1009);
}

INSTANTIATE_TEST_SUITE_P(RowCounts, LongSoakTest, ::testing::Values(25, 43, 50));

// The largest and the smallest screens, and the narrowest.
class LongScreenSizeSoakTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(LongScreenSizeSoakTest, AHundredMillionPasses) {
  const ScreenSize size = GetParam();
  Soak soak(size);
  soak.Run(Passes(100000000), static_cast<unsigned>(size.columns * 1000 + size.rows) * 7919u, 1009);
}

INSTANTIATE_TEST_SUITE_P(Screens, LongScreenSizeSoakTest,
                         ::testing::Values(ScreenSize{255, 255}, ScreenSize{80, 10}, ScreenSize{40, 10},
                                           ScreenSize{40, 12}),
                         [](const ::testing::TestParamInfo<ScreenSize>& param) {
  return std::to_string(param.param.columns) + "x" + std::to_string(param.param.rows);
});

}  // namespace
}  // namespace whirligo::soak
