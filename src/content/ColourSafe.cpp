#include "content/ColourSafe.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {

namespace {

using Rgb = std::array<float, 3>;

float linear(std::uint32_t c8) {
  const float c = float(c8) / 255;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

Rgb linearRgb(std::uint32_t c) {
  return {linear((c >> 16) & 255), linear((c >> 8) & 255), linear(c & 255)};
}

// Full-severity dichromacy in linear RGB (Machado, Oliveira and Fernandes, 2009).
using Matrix = std::array<Rgb, 3>;
constexpr Matrix kSeen[] = {
    {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},  // normal vision
    {{{0.152286f, 1.052583f, -0.204868f},
      {0.114503f, 0.786281f, 0.099216f},
      {-0.003882f, -0.048116f, 1.051998f}}},  // protanopia
    {{{0.367322f, 0.860646f, -0.227968f},
      {0.280085f, 0.672501f, 0.047413f},
      {-0.011820f, 0.042940f, 0.968881f}}},  // deuteranopia
    {{{1.255528f, -0.076749f, -0.178779f},
      {-0.078411f, 0.930809f, 0.147602f},
      {0.004733f, 0.691367f, 0.303900f}}},  // tritanopia
};

Rgb seenAs(const Matrix& m, const Rgb& v) {
  Rgb out{};
  for (std::size_t i = 0; i < 3; ++i)
    out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0f, 1.0f);
  return out;
}

Rgb lab(const Rgb& v) {
  const float x = (0.4124f * v[0] + 0.3576f * v[1] + 0.1805f * v[2]) / 0.9505f;
  const float y = 0.2126f * v[0] + 0.7152f * v[1] + 0.0722f * v[2];
  const float z = (0.0193f * v[0] + 0.1192f * v[1] + 0.9505f * v[2]) / 1.089f;
  auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

float leastDistance(std::uint32_t a, std::uint32_t b) {
  float least = 1e9f;
  for (const Matrix& m : kSeen) {
    const Rgb la = lab(seenAs(m, linearRgb(a))), lb = lab(seenAs(m, linearRgb(b)));
    least = std::min(least, std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]));
  }
  return least;
}

KitColours secondKitColours(int country) {
  // shirt, second colour, trim, shorts, socks: light where the first kit is dark and the
  // other way round, so that lightness alone tells the teams apart.
  static constexpr KitColours kSecond[8] = {
      {0xff9933, 0x1f5fbf, 0xffffff, 0x14306b, 0xff9933},  // India: saffron
      {0xffffff, 0x01411c, 0x01411c, 0xffffff, 0xffffff},  // Pakistan: white
      {0x00843d, 0xffcd00, 0xffcd00, 0xffcd00, 0x00843d},  // Australia: green
      {0x1d2a5b, 0xce1124, 0xffffff, 0xffffff, 0x1d2a5b},  // England: navy
      {0xffffff, 0x74acdf, 0x1b2a4a, 0x1b2a4a, 0xffffff},  // Argentina: white
      {0xffffff, 0xd80621, 0xd80621, 0xd80621, 0xffffff},  // Canada: white
      {0xffffff, 0x111111, 0x111111, 0xffffff, 0xffffff},  // New Zealand: white
      {0xdd0000, 0x111111, 0xffcc00, 0x111111, 0xdd0000},  // Germany: red
  };
  return country >= 0 && country < 8 ? kSecond[country] : kitColours(country);
}

bool kitsClash(int player, int opponent) {
  return leastDistance(kitColours(player).shirt, kitColours(opponent).shirt) < kClashDistance;
}

}  // namespace content
