#include "platform/Random.h"

#include <cmath>

namespace platform {

// PCG32 (XSH RR). Integer and real mappings are our own so every standard library gives
// the same numbers.
void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  state_ = 0;
  inc_ = (0xda3e39cb94b95bdbULL << 1) | 1u;
  next();
  state_ += seed;
  next();
}

std::uint32_t Random::next() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::range(int a, int b) {
  if (b <= a) return a;
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);  // <= 2^32 - 1
  auto span32 = static_cast<std::uint32_t>(span);
  // Rejection keeps the result unbiased: drop the top partial block of 2^32.
  std::uint32_t threshold = static_cast<std::uint32_t>(-span32) % span32;
  for (;;) {
    std::uint32_t r = next();
    if (r >= threshold) return static_cast<int>(a + static_cast<std::int64_t>(r % span32));
  }
}

float Random::range(float a, float b) {
  if (!std::isfinite(a) || !std::isfinite(b)) return std::isfinite(a) ? a : 0.0f;
  double t = next() / 4294967295.0;  // [0, 1] inclusive of both ends
  double v = a + (static_cast<double>(b) - a) * t;
  float lo = a < b ? a : b, hi = a < b ? b : a;
  auto f = static_cast<float>(v);
  if (f < lo) f = lo;
  if (f > hi) f = hi;
  return f;
}

}  // namespace platform
