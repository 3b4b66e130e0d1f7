#pragma once
// The one seeded random source. Same seed, same sequence, on every compiler.
#include <cstdint>

namespace platform {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }
  std::uint32_t next();           // 32 random bits
  int range(int a, int b);        // [a, b); returns a when b <= a
  float range(float a, float b);  // [a, b]
  float value() { return range(0.0f, 1.0f); }

 private:
  std::uint64_t seed_ = 0, state_ = 0, inc_ = 0;
};

}  // namespace platform
