// Wide fitted screens look as busy as 80 x 25: over 200 fresh runs, each
// after its first fill and a fixed number of passes, the median share of
// the interiors that shows something is at least 85 % of that at 80 x 25.
#include "tests/support/fill_share.h"

#include <gtest/gtest.h>

namespace whirligo::fill {
namespace {

constexpr int kSeeds = 200;
constexpr long kPasses = 2000;

double BaseShare() {
  static const double base = Summarize({80, 25}, kSeeds, kPasses).medianShare;
  return base;
}

class FillShareTest : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(FillShareTest, WideScreensAreAsFullAsEightyByTwentyFive) {
  const Summary wide = Summarize(GetParam(), kSeeds, kPasses);
  EXPECT_GE(wide.medianShare, 0.85 * BaseShare()) << wide.medianShare << " against " << BaseShare();
}

INSTANTIATE_TEST_SUITE_P(Screens, FillShareTest,
                         ::testing::Values(ScreenSize{160, 50}, ScreenSize{200, 60}, ScreenSize{255, 80}),
                         [](const ::testing::TestParamInfo<ScreenSize>& param) {
  return std::to_string(param.param.columns) + "x" + std::to_string(param.param.rows);
});

}  // namespace
}  // namespace whirligo::fill
