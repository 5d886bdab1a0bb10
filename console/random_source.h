// A small, fast pseudo-random generator (SplitMix64) giving reals in [0, 1).
#pragma once

#include <cstdint>

namespace whirligo {

class RandomSource {
 public:
  explicit RandomSource(double seed = 0.0) { Reseed(seed); }

  // Restarts the sequence; the same seed always gives the same sequence.
  void Reseed(double seed);

  // A real in [0, 1) with 24 random bits, exact in single precision.
  float Next() { return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f); }

  std::uint64_t NextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace whirligo
