#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "console/console_device.h"
#include "console/random_int.h"
#include "console/random_source.h"
#include "console/text_console.h"

namespace whirligo {
namespace {

// Gives one chosen draw, again and again.
class FixedDraw : public ConsoleDevice {
 public:
  std::string ReadKey(const ScreenGrid&) override { return {}; }
  ClockReading Now() override { return {}; }
  float Random() override { return draw; }
  void Reseed(double) override {}
  float draw = 0.0f;
};

// Every value the generator can give is k / 2^24 for k below 2^24; each of
// them, times every n the program draws with, gives 1 to n.
TEST(RandomIntTest, EveryGeneratorValueGivesOneToN) {
  FixedDraw device;
  TextConsole console(device);
  // Layout, colours, kinds, AutoChange, directions, words, rows and columns
  // of the largest screens, progress speeds.
  constexpr int kUsed[] = {1, 2, 3, 4, 5, 6, 7, 12, 19, 20, 100, 253, 1000, 5000, 10000};
  for (int n : kUsed) {
    int lowest = n + 1;
    int highest = 0;
    for (std::uint32_t k = 0; k < (1u << 24); ++k) {
      device.draw = static_cast<float>(k) * (1.0f / 16777216.0f);
      const int value = RandomInt(console, n);
      if (value < lowest) lowest = value;
      if (value > highest) highest = value;
    }
    EXPECT_EQ(lowest, 1) << n;
    EXPECT_EQ(highest, n) << n;
  }
}

// Single-precision products are monotonic in the draw, so the largest draw
// bounds them all: it stays below n for every 16-bit n.
TEST(RandomIntTest, LargestDrawStaysBelowNForEverySixteenBitN) {
  FixedDraw device;
  TextConsole console(device);
  device.draw = std::nextafter(1.0f, 0.0f);
  for (int n = 1; n <= 32767; ++n) ASSERT_EQ(RandomInt(console, n), n) << n;
}

// The product is taken in single precision, as written: near the top of the
// range some float products round up to the next integer where the double
// product does not, and the float result is the one given.
TEST(RandomIntTest, ProductIsTakenInSinglePrecision) {
  FixedDraw device;
  TextConsole console(device);
  int parted = 0;
  for (std::uint32_t k = (1u << 24) - 4096; k < (1u << 24); ++k) {
    device.draw = static_cast<float>(k) * (1.0f / 16777216.0f);
    const int asFloat = RandomInt(console, 10000);
    const int asDouble = static_cast<int>(std::floor(static_cast<double>(device.draw) * 10000.0)) + 1;
    if (asFloat != asDouble) ++parted;
    EXPECT_EQ(asFloat, static_cast<int>(std::floor(device.draw * 10000.0f)) + 1);
  }
  EXPECT_GT(parted, 0);
}

TEST(RandomIntTest, GeneratorStaysBelowOne) {
  RandomSource source(12345.67);
  for (int i = 0; i < 1000000; ++i) ASSERT_LT(source.Next(), 1.0f);
}

}  // namespace
}  // namespace whirligo
