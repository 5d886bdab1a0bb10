#include "console/pace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace whirligo {
namespace {

using Nanos = Pace::Nanos;
constexpr Nanos kSecond{1'000'000'000};

// A loop over a fake clock: each pass takes `passCost`; when the pace lets
// no pass through, the loop waits until the next frame. Counts the passes and
// the frames begun in each simulated second.
struct Simulation {
  explicit Simulation(double speed) : pace(speed) { pace.Start(now); }

  void RunUntil(Nanos end, Nanos passCost = Nanos{2000}) {
    while (now < end) {
      if (pace.Advance(now)) Count(frames);
      if (pace.TakePass(false)) {
        Count(passes);
        now += passCost;
      } else {
        now = std::max(now, std::min(pace.NextFrame(), end));
      }
    }
  }

  void Count(std::vector<int>& perSecond) {
    const auto second = static_cast<std::size_t>(now / kSecond);
    if (perSecond.size() <= second) perSecond.resize(second + 1, 0);
    ++perSecond[second];
  }

  Pace pace;
  Nanos now{0};
  std::vector<int> passes;
  std::vector<int> frames;
};

TEST(PaceTest, PassesPerSecondFollowTheSpeedWithinOnePercent) {
  for (double speed : {0.1, 0.25, 1.0, 4.0, 10.0}) {
    SCOPED_TRACE(speed);
    Simulation run(speed);
    run.RunUntil(10 * kSecond);
    int total = 0;
    for (int count : run.passes) total += count;
    const double expected = kPassesPerSecond * speed * 10;
    EXPECT_NEAR(total, expected, expected * 0.01);
    for (int count : run.frames) EXPECT_LE(count, kFramesPerSecond);
  }
}

TEST(PaceTest, SpeedIsKeptWithinItsRange) {
  EXPECT_DOUBLE_EQ(Pace(0.01).PassesPerFrame(), Pace(0.1).PassesPerFrame());
  EXPECT_DOUBLE_EQ(Pace(50).PassesPerFrame(), Pace(10).PassesPerFrame());
  EXPECT_DOUBLE_EQ(Pace(1.0).PassesPerFrame(), 1000.0 / 30);
}

// A stall (a suspended process, a slow terminal) is not made up afterwards.
TEST(PaceTest, AfterAStallTheNextSecondRunsNoMorePassesThanAny) {
  Simulation run(1.0);
  run.RunUntil(3 * kSecond);
  run.now += 2 * kSecond;  // nothing runs for two seconds
  run.RunUntil(8 * kSecond);
  ASSERT_GE(run.passes.size(), 8u);
  const int normal = *std::max_element(run.passes.begin(), run.passes.begin() + 3);
  EXPECT_LE(run.passes[5], normal);
  EXPECT_LE(run.frames[5], kFramesPerSecond);
}

// A slow machine: each pass takes longer than its share of a frame. Frames
// still come at most 30 a second and passes at most at the pace.
TEST(PaceTest, ASlowLoopGetsNoBurst) {
  Simulation run(1.0);
  run.RunUntil(4 * kSecond, Nanos{3'000'000});
  for (int count : run.frames) EXPECT_LE(count, kFramesPerSecond);
  for (int count : run.passes) EXPECT_LE(count, kPassesPerSecond);
}

// Keys run at once, borrowing up to one frame's share; beyond that they wait
// for the frames to come, so a storm of keys keeps to the pace.
TEST(PaceTest, KeyPassesCountAgainstTheSameBudget) {
  Pace pace(1.0);
  pace.Start(Nanos{0});
  ASSERT_TRUE(pace.Advance(Nanos{0}));
  int ticks = 0;
  while (pace.TakePass(false)) ++ticks;
  EXPECT_EQ(ticks, 33);
  int keys = 0;
  while (pace.TakePass(true)) ++keys;
  EXPECT_EQ(keys, 34);  // a frame's share borrowed
  EXPECT_FALSE(pace.TakePass(false));
  // The next frame pays the debt first: no pass for ticks, and the keys
  // that still come get only what the frame grants.
  ASSERT_FALSE(pace.Advance(Pace::kFrame - Nanos{1}));
  ASSERT_TRUE(pace.Advance(Pace::kFrame));
  EXPECT_FALSE(pace.TakePass(false));
  keys = 0;
  while (pace.TakePass(true)) ++keys;
  EXPECT_LE(keys, 34);

  // Over a simulated second of a key in every pass, key passes stay within
  // the pace plus the one frame borrowed.
  Pace storm(1.0);
  storm.Start(Nanos{0});
  int taken = 0;
  for (Nanos now{0}; now < kSecond; now += Nanos{100'000}) {  // 10,000 keys a second
    storm.Advance(now);
    if (storm.TakePass(true)) ++taken;
  }
  EXPECT_LE(taken, kPassesPerSecond + 34);
  EXPECT_GE(taken, kPassesPerSecond - 34);
}

}  // namespace
}  // namespace whirligo
