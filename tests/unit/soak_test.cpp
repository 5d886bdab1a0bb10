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

// The largest and the smallest screens: on 1000 x 400 five thousand passes
// (of 221 or 222 steps each) with the frame compared after every
// thirteenth, on 255 x 255 a tenth of a million
// passes with the frame compared after every thirteenth, on 200 x 60 (bands
// of 3 to 5 panels) as many compared after every seventh, on 80 x 10 half a
// million compared after every pass, on the narrowest (40 x 10, and 40 x 12)
// a quarter of a million each compared after every pass.
struct SizeSoak {
  ScreenSize size;
  long passes;
  long frameEvery;
};

void PrintTo(const SizeSoak& run, std::ostream* out) {
  *out << run.size.columns << "x" << run.size.rows << ", " << run.passes << " passes";
}

class ScreenSizeSoakTest : public ::testing::TestWithParam<SizeSoak> {};

TEST_P(ScreenSizeSoakTest, ManyPassesKeepTheFrameAndTheFields) {
  const SizeSoak& run = GetParam();
  Soak soak(run.size);
  soak.Run(Passes(run.passes), static_cast<unsigned>(run.size.columns * 1000 + run.size.rows), run.frameEvery);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeSoakTest,
                         ::testing::Values(SizeSoak{{1000, 400}, 5000, 13}, SizeSoak{{255, 255}, 100000, 13},
                                           SizeSoak{{200, 60}, 100000, 7}, SizeSoak{{80, 10}, 500000, 1},
                                           SizeSoak{{40, 10}, 250000, 1}, SizeSoak{{40, 12}, 250000, 1}),
                         [](const ::testing::TestParamInfo<SizeSoak>& param) {
  const ScreenSize size = param.param.size;
  return std::to_string(size.columns) + "x" + std::to_string(size.rows);
});

}  // namespace
}  // namespace whirligo::soak
