#include "content/Pictures.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <utility>

#include "platform/Check.h"

#include "content/ColourSafe.h"

namespace content {

namespace {

constexpr float kPi = 3.14159265f;

std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t);

// A canvas in unit coordinates: u right, v up, both 0..1; later shapes paint over earlier.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(std::size_t(w) * h, 0xffffffffu) {}
  float aspect() const { return float(w_) / float(h_); }

  // Paints every pixel whose centre satisfies `inside(u, v)`, within the given bounds.
  template <class F>
  void paint(std::uint32_t rgb, const F& inside, std::uint8_t alpha = 255, float u0 = 0,
             float v0 = 0, float u1 = 1, float v1 = 1) {
    const int x0 = std::max(0, int(u0 * w_) - 1), x1 = std::min(w_, int(u1 * w_) + 2);
    const int y0 = std::max(0, int(v0 * h_) - 1), y1 = std::min(h_, int(v1 * h_) + 2);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (inside((x + 0.5f) / w_, (y + 0.5f) / h_)) set(x, y, rgb, alpha);
  }
  void fill(std::uint32_t rgb, std::uint8_t alpha = 255) {
    paint(
        rgb, [](float, float) { return true; }, alpha);
  }
  void rect(float u0, float v0, float u1, float v1, std::uint32_t rgb) {
    paint(
        rgb, [=](float u, float v) { return u >= u0 && u < u1 && v >= v0 && v < v1; }, 255, u0, v0,
        u1, v1);
  }
  // Radius in units of the height, so discs stay round on wide canvases.
  void disc(float cu, float cv, float r, std::uint32_t rgb) {
    const float a = aspect();
    paint(
        rgb,
        [=](float u, float v) {
          const float du = (u - cu) * a, dv = v - cv;
          return du * du + dv * dv <= r * r;
        },
        255, cu - r / a, cv - r, cu + r / a, cv + r);
  }
  void star(float cu, float cv, float r, std::uint32_t rgb, int points = 5) {
    const float a = aspect();
    paint(
        rgb,
        [=](float u, float v) {
          const float du = (u - cu) * a, dv = v - cv;
          const float d = std::sqrt(du * du + dv * dv);
          if (d > r) return false;
          const float ang = std::atan2(du, dv);  // 0 = up
          const float sector = 2 * kPi / points;
          float t = std::fmod(ang + 10 * kPi, sector) / sector;  // 0..1 within a point
          t = std::abs(t - 0.5f) * 2;                            // 1 at tips, 0 between
          return d <= r * (0.42f + 0.58f * t * t);
        },
        255, cu - r / a, cv - r, cu + r / a, cv + r);
  }
  void line(float u0, float v0, float u1, float v1, float width, std::uint32_t rgb) {
    const float a = aspect();
    paint(
        rgb,
        [=](float u, float v) {
          const float px = (u - u0) * a, py = v - v0, dx = (u1 - u0) * a, dy = v1 - v0;
          const float len2 = dx * dx + dy * dy;
          float t = len2 > 0 ? (px * dx + py * dy) / len2 : 0;
          t = std::clamp(t, 0.0f, 1.0f);
          const float ex = px - t * dx, ey = py - t * dy;
          return ex * ex + ey * ey <= width * width / 4;
        },
        255, std::min(u0, u1) - width / a, std::min(v0, v1) - width, std::max(u0, u1) + width / a,
        std::max(v0, v1) + width);
  }

  // Mixes `rgb` over what is there by `t`, keeping the alpha.
  void blend(int x, int y, std::uint32_t rgb, float t) {
    std::uint32_t& p = px_[std::size_t(y) * w_ + x];
    p = (p & 0xff000000u) | (mix(p, rgb, std::clamp(t, 0.0f, 1.0f)) & 0xffffffu);
  }
  void set(int x, int y, std::uint32_t rgb, std::uint8_t alpha) {
    px_[std::size_t(y) * w_ + x] = (rgb & 0xffffffu) | (std::uint32_t(alpha) << 24);
  }
  Picture finish() const {
    Picture p{w_, h_, {}};
    p.rgba.resize(px_.size() * 4);
    for (std::size_t i = 0; i < px_.size(); ++i) {
      p.rgba[i * 4 + 0] = std::uint8_t(px_[i] >> 16);
      p.rgba[i * 4 + 1] = std::uint8_t(px_[i] >> 8);
      p.rgba[i * 4 + 2] = std::uint8_t(px_[i]);
      p.rgba[i * 4 + 3] = std::uint8_t(px_[i] >> 24);
    }
    return p;
  }

 private:
  int w_, h_;
  std::vector<std::uint32_t> px_;
};

std::uint32_t mix(std::uint32_t a, std::uint32_t b, float t) {
  auto ch = [&](int s) {
    const float x = float((a >> s) & 0xff), y = float((b >> s) & 0xff);
    return std::uint32_t(x + (y - x) * t) << s;
  };
  return ch(16) | ch(8) | ch(0);
}

// A simplified union flag in the rectangle (u0,v0)-(u1,v1).
void unionFlag(Canvas& c, float u0, float v0, float u1, float v1) {
  const std::uint32_t blue = 0x012169, red = 0xc8102e, white = 0xffffff;
  c.rect(u0, v0, u1, v1, blue);
  c.line(u0, v0, u1, v1, 0.09f, white);
  c.line(u0, v1, u1, v0, 0.09f, white);
  c.line(u0, v0, u1, v1, 0.03f, red);
  c.line(u0, v1, u1, v0, 0.03f, red);
  const float mu = (u0 + u1) / 2, mv = (v0 + v1) / 2;
  c.rect(mu - 0.05f, v0, mu + 0.05f, v1, white);
  c.rect(u0, mv - 0.07f, u1, mv + 0.07f, white);
  c.rect(mu - 0.03f, v0, mu + 0.03f, v1, red);
  c.rect(u0, mv - 0.04f, u1, mv + 0.04f, red);
}

Picture flag(int country) {
  Canvas c(96, 64);
  switch (country) {
    case 0:  // India: saffron, white, green, with the navy wheel
      c.rect(0, 2 / 3.f, 1, 1, 0xff9933), c.rect(0, 1 / 3.f, 1, 2 / 3.f, 0xffffff);
      c.rect(0, 0, 1, 1 / 3.f, 0x138808);
      c.disc(0.5f, 0.5f, 0.14f, 0x000080), c.disc(0.5f, 0.5f, 0.11f, 0xffffff);
      c.disc(0.5f, 0.5f, 0.03f, 0x000080);
      for (int i = 0; i < 12; ++i) {
        const float a = i * kPi / 12;
        c.line(0.5f - std::cos(a) * 0.08f, 0.5f - std::sin(a) * 0.12f, 0.5f + std::cos(a) * 0.08f,
               0.5f + std::sin(a) * 0.12f, 0.012f, 0x000080);
      }
      break;
    case 1:  // Pakistan: white hoist band, green field, crescent and star
      c.fill(0x01411c), c.rect(0, 0, 0.25f, 1, 0xffffff);
      c.disc(0.6f, 0.5f, 0.3f, 0xffffff), c.disc(0.65f, 0.56f, 0.26f, 0x01411c);
      c.star(0.72f, 0.62f, 0.1f, 0xffffff);
      break;
    case 2:  // Australia: union canton, Commonwealth star, Southern Cross
      c.fill(0x012169), unionFlag(c, 0, 0.5f, 0.5f, 1);
      c.star(0.25f, 0.24f, 0.13f, 0xffffff, 7);
      c.star(0.75f, 0.8f, 0.06f, 0xffffff, 7), c.star(0.62f, 0.5f, 0.06f, 0xffffff, 7);
      c.star(0.86f, 0.56f, 0.06f, 0xffffff, 7), c.star(0.75f, 0.18f, 0.07f, 0xffffff, 7);
      break;
    case 3:  // England: St George's cross
      c.fill(0xffffff), c.rect(0.44f, 0, 0.56f, 1, 0xce1124);
      c.rect(0, 0.41f, 1, 0.59f, 0xce1124);
      break;
    case 4:  // Argentina: sky blue and white with the sun
      c.fill(0x74acdf), c.rect(0, 1 / 3.f, 1, 2 / 3.f, 0xffffff);
      c.star(0.5f, 0.5f, 0.15f, 0xf6b40e, 16), c.disc(0.5f, 0.5f, 0.08f, 0xf6b40e);
      break;
    case 5:  // Canada: red bars and a red leaf
      c.fill(0xffffff), c.rect(0, 0, 0.25f, 1, 0xd80621), c.rect(0.75f, 0, 1, 1, 0xd80621);
      c.star(0.5f, 0.53f, 0.3f, 0xd80621, 11), c.rect(0.485f, 0.15f, 0.515f, 0.35f, 0xd80621);
      break;
    case 6:  // New Zealand: union canton and four red stars
      c.fill(0x012169), unionFlag(c, 0, 0.5f, 0.5f, 1);
      for (auto [u, v] : {std::pair{0.75f, 0.82f}, {0.64f, 0.55f}, {0.86f, 0.58f}, {0.75f, 0.2f}})
        c.star(u, v, 0.085f, 0xffffff), c.star(u, v, 0.06f, 0xc8102e);
      break;
    case 7:  // Germany: black, red, gold
      c.rect(0, 2 / 3.f, 1, 1, 0x000000), c.rect(0, 1 / 3.f, 1, 2 / 3.f, 0xdd0000);
      c.rect(0, 0, 1, 1 / 3.f, 0xffce00);
      break;
    case 8:  // China: red with yellow stars
      c.fill(0xee1c25), c.star(0.17f, 0.72f, 0.15f, 0xffff00);
      for (auto [u, v] : {std::pair{0.33f, 0.9f}, {0.4f, 0.78f}, {0.4f, 0.62f}, {0.33f, 0.5f}})
        c.star(u, v, 0.05f, 0xffff00);
      break;
    case 9:  // Korea: white, taegeuk, four trigrams
      c.fill(0xffffff), c.disc(0.5f, 0.5f, 0.25f, 0x003478);
      c.paint(0xcd2e3a, [&](float u, float v) {
        const float du = (u - 0.5f) * 1.5f, dv = v - 0.5f;
        return du * du + dv * dv <= 0.0625f && v >= 0.5f - du * 0.4f;
      });
      for (auto [u, v] : {std::pair{0.2f, 0.78f}, {0.8f, 0.78f}, {0.2f, 0.22f}, {0.8f, 0.22f}})
        for (int i = 0; i < 3; ++i)
          c.rect(u - 0.06f, v - 0.1f + i * 0.08f, u + 0.06f, v - 0.06f + i * 0.08f, 0x000000);
      break;
    case 10:  // Japan: red disc
      c.fill(0xffffff), c.disc(0.5f, 0.5f, 0.3f, 0xbc002d);
      break;
    case 11:  // Netherlands: red, white, blue
      c.rect(0, 2 / 3.f, 1, 1, 0xae1c28), c.rect(0, 1 / 3.f, 1, 2 / 3.f, 0xffffff);
      c.rect(0, 0, 1, 1 / 3.f, 0x21468b);
      break;
    case 12:  // Spain: red, yellow (double), red
      c.fill(0xaa151b), c.rect(0, 0.25f, 1, 0.75f, 0xf1bf00);
      c.rect(0.22f, 0.38f, 0.34f, 0.62f, 0xaa151b);
      break;
    case 13:  // Malaysia: stripes, blue canton, crescent and star
      for (int i = 0; i < 14; ++i)
        c.rect(0, i / 14.f, 1, (i + 1) / 14.f, i % 2 ? 0xffffff : 0xcc0001);
      c.rect(0, 0.5f, 0.5f, 1, 0x010066);
      c.disc(0.2f, 0.75f, 0.18f, 0xffcc00), c.disc(0.24f, 0.75f, 0.15f, 0x010066);
      c.star(0.36f, 0.75f, 0.12f, 0xffcc00, 14);
      break;
    case 14:  // Belgium: black, yellow, red
      c.rect(0, 0, 1 / 3.f, 1, 0x000000), c.rect(1 / 3.f, 0, 2 / 3.f, 1, 0xfdda24);
      c.rect(2 / 3.f, 0, 1, 1, 0xef3340);
      break;
    case 15:  // Brazil: green, yellow rhombus, blue globe
      c.fill(0x009c3b);
      c.paint(0xffdf00, [](float u, float v) {
        return std::abs(u - 0.5f) / 0.42f + std::abs(v - 0.5f) / 0.38f <= 1;
      });
      c.disc(0.5f, 0.5f, 0.23f, 0x002776);
      c.line(0.3f, 0.45f, 0.7f, 0.56f, 0.04f, 0xffffff);
      break;
    default:
      c.fill(0xcccccc);
  }
  return c.finish();
}

Picture pitch() {
  // One tile along the pitch's length: two mown stripes with a grain of blades, side lines
  // and lane marks.
  Canvas c(128, 256);
  std::uint32_t h = 0x9e3779b9u;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 128; ++x) {
      h ^= h << 13, h ^= h >> 17, h ^= h << 5;
      const bool light = y >= 128;
      const float grain = float(h % 100) / 100.0f - 0.5f;
      const float streak = 0.5f + 0.5f * std::sin(float(x) * 0.9f + float(y % 7));
      c.set(x, y,
            mix(light ? 0x369339 : 0x2c7a30, grain > 0 ? 0x5fb35a : 0x1f5e24,
                std::abs(grain) * 0.22f + streak * 0.03f),
            255);
    }
  c.rect(0.03f, 0, 0.045f, 1, 0xf2f2f2), c.rect(0.955f, 0, 0.97f, 1, 0xf2f2f2);
  for (float u : {1 / 3.f, 2 / 3.f}) c.rect(u - 0.004f, 0.1f, u + 0.004f, 0.4f, 0x9ccc9c);
  return c.finish();
}

// The markings in front of a goal, laid on the pitch (u across it, 5.4 wide; v along it,
// 24 long, the goal line at v = 1): the shooting circle, the dashed line 1 further out, the
// penalty spot and the 23 line, white on clear.
Picture markings() {
  constexpr float kWidth = 5.4f, kLength = 24, kCircle = 4.4f, kLine = 0.09f;
  Canvas c(128, 512);
  c.fill(0xffffff, 0);
  c.paint(
      0xffffff,
      [](float u, float v) {
        const float x = (u - 0.5f) * kWidth, z = (1 - v) * kLength;
        const float r = std::sqrt(x * x + z * z);
        if (std::abs(r - kCircle) < kLine) return true;
        if (std::abs(r - kCircle - 1) < kLine && std::fmod(std::atan2(x, z) * 8 + 20, 1.0f) < 0.5f)
          return true;
        if (std::abs(z - 3.2f) < 0.12f && std::abs(x) < 0.12f) return true;  // penalty spot
        if (std::abs(z - 23) < kLine) return true;
        return z < kLine;  // the goal line
      },
      235);
  return c.finish();
}

// Each competition's colours: the sky, the stand and its boards. Two are played in the
// evening, under lit floodlights.
constexpr std::uint32_t kSky[6] = {0x7fb2e0, 0x2d4e8a, 0x8e5a9e, 0xd98c3f, 0x1e2a4a, 0x3f9ad9};
constexpr std::uint32_t kStand[6] = {0x6d7178, 0x1f4e9c, 0x7d1f2a, 0x2a6e3a, 0x4a4a6a, 0xb8860b};
constexpr std::uint32_t kBoards[6][2] = {{0x1565c0, 0xf9a825}, {0xffffff, 0x0d47a1},
                                         {0xc62828, 0xffffff}, {0x2e7d32, 0xffeb3b},
                                         {0x212121, 0xe91e63}, {0xff6f00, 0x1a237e}};
constexpr std::uint32_t kFans[6] = {0xffffff, 0xff9933, 0xffd54f, 0xe53935, 0x90caf9, 0x43a047};

// The stands behind the far end of the pitch, wide like the stands themselves. The ground
// meets them a little above a third of the way up; the run's camera sees the wall under the
// crowd, the crowd on its tiers and the roof's edge, and the sky above. The boards and the
// floodlight towers stand in front of it in the scene.
Picture backdrop(int competition) {
  const int i = std::clamp(competition, 0, 5);
  constexpr int W = 2048, H = 512;
  constexpr float kWallTop = 0.40f, kRoof = 0.6f, kRoofTop = 0.625f;
  Canvas c(W, H);
  for (int y = 0; y < H; ++y) {
    const float v = (y + 0.5f) / H;
    std::uint32_t row;
    if (v < kWallTop) {
      // The wall under the front row, with a lighter rail along its top.
      row =
          v > kWallTop - 0.006f ? mix(kStand[i], 0xffffff, 0.35f) : mix(kStand[i], 0x000000, 0.3f);
    } else if (v < kRoof) {
      // Tiers: bands of seats, darker towards the back.
      const float t = (v - kWallTop) / (kRoof - kWallTop);
      row = mix(kStand[i], 0x000000, 0.15f + 0.25f * t + (int(t * 12) % 2) * 0.08f);
    } else if (v < kRoofTop) {
      row = 0x2b2b2b;
    } else {  // deep overhead, hazy at the roof line
      const float t = (v - kRoofTop) / (1 - kRoofTop);
      row = t < 0.5f ? mix(mix(kSky[i], 0xffffff, 0.5f), kSky[i], t * 2)
                     : mix(kSky[i], 0x0b1530, (t - 0.5f) * 0.7f);
    }
    for (int x = 0; x < W; ++x) c.set(x, y, row, 255);
  }
  // Clouds: soft drifts from two octaves of value noise, thinning towards the roof line,
  // lit from above.
  auto lattice = [i](int x, int y) {
    std::uint32_t k = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^
                      std::uint32_t(i + 1) * 83492791u;
    k ^= k >> 13, k *= 0x5bd1e995u, k ^= k >> 15;
    return float(k & 0xffff) / 65535.0f;
  };
  auto noise = [&](float x, float y, int period) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int a, int b) { return lattice(((a % period) + period) % period, b); };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
  };
  const std::uint32_t cloud = eveningCompetition(i) ? mix(kSky[i], 0xffffff, 0.35f) : 0xffffff;
  // Worked out once per 2x2 pixels: soft shapes, at a quarter of the start-up's cost.
  for (int y = int(kRoofTop * H) + 1; y + 1 < H; y += 2) {
    const float v = (y + 1.0f) / H, t = (v - kRoofTop) / (1 - kRoofTop);
    for (int x = 0; x + 1 < W; x += 2) {
      const float u = (x + 1.0f) / W;  // the clouds wrap round with the picture
      const float n = 0.65f * noise(u * 24, v * 20, 24) + 0.35f * noise(u * 64, v * 48, 64);
      const float d = std::clamp((n - 0.52f) * 4, 0.0f, 1.0f) * std::min(1.0f, t * 3);
      if (d <= 0) continue;
      const std::uint32_t tint = mix(cloud, kSky[i], 0.25f * (1 - t));
      for (int k = 0; k < 4; ++k) c.blend(x + k % 2, y + k / 2, tint, d * 0.75f);
    }
  }
  // The crowd: a speckle of shirts and faces on every tier.
  std::uint32_t h = 2166136261u + std::uint32_t(i) * 7919u;
  auto next = [&h] {
    h ^= h << 13, h ^= h >> 17, h ^= h << 5;
    return h;
  };
  const int y0 = int(kWallTop * H) + 2, y1 = int(kRoof * H) - 2;
  for (int y = y0; y < y1; y += 4)
    for (int x = int(next() % 3); x < W - 2; x += 3 + int(next() % 2)) {
      const std::uint32_t r = next();
      if (r % 10 == 0) continue;  // an empty seat
      // Muted against the tier behind, so the HUD over the stands stays easy to read.
      const std::uint32_t bright = r % 3 == 0   ? kFans[i]
                                   : r % 3 == 1 ? kBoards[i][0]
                                                : mix(kStand[i], 0xffffff, float(r % 5) / 5);
      const std::uint32_t shirt = mix(bright, kStand[i], 0.4f);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) c.set(x + dx, y + dy, shirt, 255);
      c.set(x, y + 2, mix(0xe0ac69, kStand[i], 0.4f), 255);  // faces
      c.set(x + 1, y + 2, mix(0xc68642, kStand[i], 0.4f), 255);
    }
  return c.finish();
}

// Capital letters in a 3x5 grid, as an LED board shows them: only those the boards spell.
struct Glyph {
  char letter;
  const char* rows[5];
};
constexpr Glyph kLetters[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'E', {"###", "#..", "##.", "#..", "###"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}}, {'N', {"#.#", "###", "###", "###", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'R', {"##.", "#.#", "##.", "#.#", "#.#"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
};

// `text` in block letters filling the height v0..v1 from u0, `cell` wide a column.
void blockText(Canvas& c, std::string_view text, float u0, float v0, float v1, float cell,
               std::uint32_t rgb) {
  const float row = (v1 - v0) / 5;
  for (char ch : text) {
    for (const Glyph& g : kLetters)
      if (g.letter == ch)
        for (int r = 0; r < 5; ++r)
          for (int k = 0; k < 3; ++k)
            if (g.rows[r][k] == '#')
              c.rect(u0 + k * cell, v1 - (r + 1) * row, u0 + (k + 1) * cell, v1 - r * row, rgb);
    u0 += 4 * cell;
  }
}

float luminance(std::uint32_t rgb) {
  return 0.3f * float(rgb >> 16 & 255) + 0.59f * float(rgb >> 8 & 255) + 0.11f * float(rgb & 255);
}

// The pitch-side boards of a competition: four made-up sponsors in its two colours, one
// above the other (v quarters), each a board four times as wide as it is high.
Picture boards(int competition) {
  const int i = std::clamp(competition, 0, 5);
  const std::uint32_t a = kBoards[i][0], b = kBoards[i][1];
  const std::uint32_t light = luminance(a) > luminance(b) ? a : b;
  constexpr float kRow = 0.25f, kCell = 0.028f;  // a letter column in u, a quarter high
  Canvas c(256, 256);
  // A ring and a word on the first colour.
  c.rect(0, 0, 1, kRow, a);
  c.disc(0.1f, 0.5f * kRow, 0.09f, b), c.disc(0.1f, 0.5f * kRow, 0.05f, a);
  blockText(c, "ZORVA", 0.22f, 0.28f * kRow, 0.72f * kRow, kCell * 1.2f, b);
  // Chevrons and a word on the second.
  c.rect(0, kRow, 1, 2 * kRow, b);
  blockText(c, "KIXO", 0.08f, kRow + 0.25f * kRow, kRow + 0.75f * kRow, kCell * 1.4f, a);
  for (int k = 0; k < 3; ++k) {
    const float u = 0.72f + k * 0.08f;
    c.line(u, kRow + 0.25f * kRow, u + 0.05f, kRow + 0.5f * kRow, 0.03f, a);
    c.line(u + 0.05f, kRow + 0.5f * kRow, u, kRow + 0.75f * kRow, 0.03f, a);
  }
  // A dark word on white with a slanted stripe of each colour.
  c.rect(0, 2 * kRow, 1, 3 * kRow, 0xf4f4f4);
  c.paint(a, [&](float u, float v) {
    const float s = u + (v - 2 * kRow) * 0.6f;
    return v >= 2 * kRow && v < 3 * kRow && s > 0.78f && s < 0.86f;
  });
  c.paint(b, [&](float u, float v) {
    const float s = u + (v - 2 * kRow) * 0.6f;
    return v >= 2 * kRow && v < 3 * kRow && s > 0.88f && s < 0.96f;
  });
  blockText(c, "TUNEL", 0.1f, 2 * kRow + 0.3f * kRow, 2 * kRow + 0.7f * kRow, kCell, 0x1a1a1a);
  // A triangle and a word, bright on black.
  c.rect(0, 3 * kRow, 1, 1, 0x141414);
  const std::uint32_t other = light == a ? b : a;
  c.paint(luminance(other) > 60 ? other : light, [&](float u, float v) {
    const float t = (v - 3 * kRow) / kRow;  // 0..1 up the board
    return t > 0.2f && t < 0.8f && u > 0.06f && u < 0.06f + 0.12f * (1 - std::abs(t - 0.5f) * 2.5f);
  });
  blockText(c, "PAXEL", 0.26f, 3 * kRow + 0.25f * kRow, 3 * kRow + 0.75f * kRow, kCell * 1.2f,
            light);
  // A thin frame round each board.
  for (int k = 0; k < 4; ++k) {
    c.rect(0, k * kRow, 1, k * kRow + 0.01f, 0x101010);
    c.rect(0, (k + 1) * kRow - 0.01f, 1, (k + 1) * kRow, 0x101010);
  }
  return c.finish();
}

// The UI's icons are shapes given by their signed distance (negative inside, in units of the
// icon's side), so their edges come out smooth at whatever size they are drawn.
struct P {
  float u, v;
};
P operator-(P a, P b) {
  return {a.u - b.u, a.v - b.v};
}
P operator*(P a, float k) {
  return {a.u * k, a.v * k};
}
float dot(P a, P b) {
  return a.u * b.u + a.v * b.v;
}
float length(P a) {
  return std::sqrt(dot(a, a));
}
float circle(P p, P c, float r) {
  return length(p - c) - r;
}
float segment(P p, P a, P b, float width) {
  const P pa = p - a, ba = b - a;
  const float t = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0f, 1.0f);
  return length(pa - ba * t) - width / 2;
}
float box(P p, P c, float halfW, float halfH, float radius) {
  const float qx = std::abs(p.u - c.u) - halfW + radius, qy = std::abs(p.v - c.v) - halfH + radius;
  return length({std::max(qx, 0.0f), std::max(qy, 0.0f)}) + std::min(std::max(qx, qy), 0.0f) -
         radius;
}
// Any simple polygon, its corners in order.
float polygon(P p, std::initializer_list<P> corners) {
  const P* v = corners.begin();
  const int n = int(corners.size());
  float d = dot(p - v[0], p - v[0]), sign = 1;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const P e = v[j] - v[i], w = p - v[i];
    const P b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
    d = std::min(d, dot(b, b));
    const bool c1 = p.v >= v[i].v, c2 = p.v<v[j].v, c3 = e.u * w.v> e.v * w.u;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}
float star(P p, P c, float r, float inner) {
  P v[10];
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + float(i) * kPi / 5, k = i % 2 ? r * inner : r;
    v[i] = {c.u + std::cos(a) * k, c.v + std::sin(a) * k};
  }
  return polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
}
// An arrow from `from` to its tip, the head's sides `head` long.
float arrow(P p, P from, P tip, float width, float head) {
  const float a = std::atan2(tip.v - from.v, tip.u - from.u);
  float d = segment(p, from, tip, width);
  for (float side : {-1.0f, 1.0f}) {
    const float b = a + kPi + side * 0.75f;
    d = std::min(d,
                 segment(p, tip, {tip.u + head * std::cos(b), tip.v + head * std::sin(b)}, width));
  }
  return d;
}

// Paints `rgb` where the signed distance `d(P)` (in units of the canvas's height, u scaled by
// its aspect) is negative, its edge smoothed over a pixel: the kits' and faces' shapes stay
// clean when a close camera shows them large.
template <class F>
void shade(Canvas& c, int w, int h, std::uint32_t rgb, const F& d, float u0 = 0, float v0 = 0,
           float u1 = 1, float v1 = 1) {
  const float aspect = float(w) / float(h), pixel = 1.0f / float(h);
  const int x0 = std::max(0, int(u0 * w) - 2), x1 = std::min(w, int(u1 * w) + 2);
  const int y0 = std::max(0, int(v0 * h) - 2), y1 = std::min(h, int(v1 * h) + 2);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const float dist = d(P{(x + 0.5f) / w * aspect, (y + 0.5f) / h});
      const float t = std::clamp(0.5f - dist / pixel, 0.0f, 1.0f);
      if (t > 0) c.blend(x, y, rgb, t);
    }
}

// Around a body u wraps: the distance from `centre` the short way round.
float wrapped(float u, float centre) {
  return std::fmod(u - centre + 10.5f, 1.0f) - 0.5f;
}

// A digit of a sports number: rounded strokes on seven segments in a box `w` by `h` with its
// bottom-left at the origin of `p`.
float digit(P p, int n, float w, float h, float stroke) {
  static constexpr std::uint8_t kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                 0x6d, 0x7d, 0x07, 0x7f, 0x6f};  // gfedcba
  const float s = stroke / 2, x0 = s, x1 = w - s, y0 = s, y1 = h / 2, y2 = h - s;
  const P ends[7][2] = {{{x0, y2}, {x1, y2}}, {{x1, y2}, {x1, y1}}, {{x1, y1}, {x1, y0}},
                        {{x0, y0}, {x1, y0}}, {{x0, y0}, {x0, y1}}, {{x0, y1}, {x0, y2}},
                        {{x0, y1}, {x1, y1}}};
  float d = 1e9f;
  for (int k = 0; k < 7; ++k)
    if (kSegments[n] >> k & 1) d = std::min(d, segment(p, ends[k][0], ends[k][1], stroke));
  return d;
}
// A number centred on (cu, cv) of a wrapped surface, `h` tall.
float number(P p, int value, float cu, float cv, float h, float aspect) {
  const int n = value >= 10 ? 2 : 1;
  const float w = h * 0.55f, gap = h * 0.16f, stroke = h * 0.2f;
  const float total = n * w + (n - 1) * gap;
  const P q{wrapped(p.u / aspect, cu) * aspect + total / 2, p.v - (cv - h / 2)};
  float d = 1e9f;
  for (int k = 0; k < n; ++k) {
    const int value_k = n == 2 ? (k == 0 ? value / 10 : value % 10) : value;
    d = std::min(d, digit({q.u - k * (w + gap), q.v}, value_k, w, h, stroke));
  }
  return d;
}

// The numbers in the kit's trim or second colour, whichever stands out from the shirt, or
// in white or black where neither does.
std::uint32_t numberColour(const KitColours& k) {
  const float shirt = luminance(k.shirt);
  auto contrast = [&](std::uint32_t c) { return std::abs(luminance(c) - shirt); };
  const std::uint32_t best = contrast(k.trim) >= contrast(k.secondary) ? k.trim : k.secondary;
  if (contrast(best) >= 80) return best;
  return shirt < 128 ? 0xffffff : 0x111111;
}

// A crest: a shield in the trim's colour round the country's emblem.
void crest(Canvas& c, int w, int h, int country, const KitColours& k, float cu, float cv,
           float size) {
  const float a = float(w) / float(h), cx = cu * a;
  auto shield = [&](float grow) {
    return [=](P p) {
      const float x = (p.u - cx) / size, y = (p.v - cv) / size;
      const float top = box({x, y}, {0, 0.2f}, 0.42f + grow, 0.3f + grow, 0.08f);
      const float tip = polygon(
          {x, y}, {{-0.42f - grow, 0.05f}, {0.42f + grow, 0.05f}, {0, -0.55f - grow * 1.4f}});
      return std::min(top, tip) * size;
    };
  };
  shade(c, w, h, k.trim, shield(0.1f));
  const std::uint32_t field = k.secondary == k.shirt ? k.trim : k.shirt;
  shade(c, w, h, field, shield(0));
  const std::uint32_t mark = field == k.trim ? k.shirt : k.trim;
  auto emblem = [&](auto f) {
    shade(c, w, h, mark, [&](P p) { return f(P{(p.u - cx) / size, (p.v - cv) / size}) * size; });
  };
  switch (country) {
    case 0:  // a wheel
      emblem([](P p) {
        return std::min(std::abs(circle(p, {0, 0.02f}, 0.22f)) - 0.045f,
                        std::min(segment(p, {-0.22f, 0.02f}, {0.22f, 0.02f}, 0.06f),
                                 segment(p, {0, -0.2f}, {0, 0.24f}, 0.06f)));
      });
      break;
    case 1:  // crescent and star
      emblem([](P p) {
        return std::min(std::max(circle(p, {-0.04f, 0}, 0.28f), -circle(p, {0.06f, 0.07f}, 0.24f)),
                        star(p, {0.14f, 0.12f}, 0.11f, 0.45f));
      });
      break;
    case 2:  // the Southern Cross
      emblem([](P p) {
        float d = star(p, {0, 0.25f}, 0.1f, 0.45f);
        for (P s : {P{-0.18f, 0.02f}, P{0.18f, 0.06f}, P{0, -0.22f}})
          d = std::min(d, star(p, s, 0.1f, 0.45f));
        return d;
      });
      break;
    case 3:  // a cross
      emblem([](P p) {
        return std::min(box(p, {0, 0}, 0.07f, 0.3f, 0.01f), box(p, {0, 0.04f}, 0.3f, 0.07f, 0.01f));
      });
      break;
    case 4:  // the sun
      emblem([](P p) { return star(p, {0, 0.02f}, 0.3f, 0.62f); });
      break;
    case 5:  // a leaf
      emblem([](P p) {
        return std::min(star(p, {0, 0.06f}, 0.3f, 0.5f), segment(p, {0, -0.3f}, {0, 0}, 0.06f));
      });
      break;
    case 6:  // a fern
      emblem([](P p) {
        float d = segment(p, {0, -0.32f}, {0, 0.32f}, 0.05f);
        for (int i = 0; i < 5; ++i) {
          const float y = -0.2f + 0.11f * float(i), l = 0.24f - 0.035f * float(i);
          d = std::min(d, segment(p, {0, y}, {-l, y + 0.1f}, 0.06f));
          d = std::min(d, segment(p, {0, y}, {l, y + 0.1f}, 0.06f));
        }
        return d;
      });
      break;
    default:  // an eagle, in a few strokes
      emblem([](P p) {
        return std::min(
            std::min(circle(p, {0, 0.16f}, 0.09f), box(p, {0, -0.04f}, 0.08f, 0.18f, 0.04f)),
            std::min(segment(p, {-0.3f, 0.12f}, {-0.06f, -0.02f}, 0.1f),
                     segment(p, {0.3f, 0.12f}, {0.06f, -0.02f}, 0.1f)));
      });
  }
}

// A shirt wraps round the torso: u once round it with the chest in the middle (u = 0.5) and
// the back at the edges, where its number is; v from the bottom pole to the collar. Below
// the hem (v < 0.16, inside the shorts) lie what the kit's other parts sample: the socks'
// and the shorts' colours and a strip from cuff to shoulder for the sleeves.
constexpr float kHem = 0.165f;
struct Band {
  std::uint32_t colour;
  float off, half;
};
Picture kit(const KitDesign& design, int country) {
  const KitColours k = design.colours;
  constexpr int W = 256, H = 256;
  Canvas c(W, H);
  c.fill(k.shirt);
  auto sdf = [&](std::uint32_t rgb, auto f) { shade(c, W, H, rgb, f); };
  // Where the design goes: d the way round from the chest (0 front, 0.5 back).
  auto around = [](P p) { return std::abs(wrapped(p.u, 0.5f)); };
  switch (design.pattern) {
    case KitPattern::Chevron:  // a band from the shoulders to a point on the chest
      for (const Band& band : {Band{k.trim, -0.05f, 0.012f}, Band{k.secondary, 0.0f, 0.03f}})
        sdf(band.colour, [&](P p) {
          const float d = around(p);
          return d > 0.27f ? 1.0f : std::abs(p.v - (0.58f + band.off + 0.75f * d)) - band.half;
        });
      break;
    case KitPattern::SideBands:  // down both sides from the hem to the armpits
      sdf(k.secondary, [&](P p) {
        return std::max(std::abs(std::abs(wrapped(p.u, 0)) - 0.25f) - 0.035f, p.v - 0.72f);
      });
      break;
    case KitPattern::Yoke:  // the shoulders in the second colour, piped
      sdf(k.trim, [&](P p) { return 0.71f + 0.04f * std::cos(6.2832f * p.u) - p.v; });
      sdf(k.secondary, [&](P p) { return 0.725f + 0.04f * std::cos(6.2832f * p.u) - p.v; });
      break;
    case KitPattern::ChestBand:  // one band round the chest, edged
      sdf(k.trim, [&](P p) { return std::abs(p.v - 0.6f) - 0.055f; });
      sdf(k.secondary, [&](P p) { return std::abs(p.v - 0.6f) - 0.04f; });
      break;
    case KitPattern::Stripes:  // vertical stripes all round
      sdf(k.secondary, [&](P p) { return std::abs(wrapped(p.u * 7, 0)) / 7 - 0.032f; });
      break;
    case KitPattern::Fern:  // silver flashes down the sides
      sdf(k.secondary, [&](P p) {
        const float s = std::abs(std::abs(wrapped(p.u, 0)) - 0.27f);
        return std::max(s - 0.02f - 0.04f * (p.v - 0.2f), p.v - 0.75f);
      });
      break;
    case KitPattern::FlagBand:  // the flag's three colours across the chest
      sdf(0x111111, [&](P p) { return std::abs(p.v - 0.64f) - 0.022f; });
      sdf(0xdd0000, [&](P p) { return std::abs(p.v - 0.6f) - 0.022f; });
      sdf(0xffce00, [&](P p) { return std::abs(p.v - 0.56f) - 0.022f; });
      break;
  }
  // Hem and collar; a V at the throat.
  c.rect(0, 0, 1, kHem + 0.035f, k.trim);
  c.rect(0, 0.86f, 1, 1, k.trim);
  sdf(k.trim, [&](P p) {
    const float d = std::abs(wrapped(p.u, 0.5f));
    return std::max(p.v - 0.87f, (0.8f + 1.8f * d) - p.v);
  });
  sdf(k.shirt == k.trim ? k.secondary : k.shirt, [&](P p) {
    const float d = std::abs(wrapped(p.u, 0.5f));
    return std::max(p.v - 0.87f, (0.83f + 1.8f * d) - p.v) + 0.006f;
  });
  // Numbers: large on the back, small on the chest; the crest opposite the small one.
  const std::uint32_t ink = numberColour(k);
  if (design.number > 0) {
    sdf(ink, [&](P p) { return number(p, design.number, 0, 0.56f, 0.2f, 1); });
    sdf(ink, [&](P p) { return number(p, design.number, 0.43f, 0.64f, 0.075f, 1); });
  }
  if (country >= 0) crest(c, W, H, country, k, 0.575f, 0.65f, 0.085f);
  // The swatches below the hem: socks, shorts and the sleeve's strip (cuff, piping, sleeve).
  c.rect(0, 0, 0.12f, kHem, k.socks);
  c.rect(0.12f, 0, 0.22f, kHem, k.shorts);
  c.rect(0.22f, 0, 0.42f, kHem, k.shirt);
  c.rect(0.22f, 0, 0.42f, 0.045f, k.trim);
  c.rect(0.22f, 0.045f, 0.42f, 0.055f, k.secondary);
  return c.finish();
}

// Faces wrap round the head: u goes once round it with the face in the middle (u = 0.5)
// and the back of the head at the edges, v from chin to crown. Twice as wide as tall, so
// features keep their shape on the sphere. The nose, ears, brows, jaw and hair are parts of
// the figure in the look's colours; the picture gives the eyes, the mouth and the shading.
Picture face(int country, int index) {
  const FaceLook look = faceLook(country, index);
  constexpr int W = 256, H = 128;
  Canvas c(W, H);
  c.fill(look.skin);
  auto sdf = [&](std::uint32_t rgb, auto f) { shade(c, W, H, rgb, f); };
  const float a = 2;  // the canvas's aspect: P's u runs 0..2
  const std::uint32_t shadow = mix(look.skin, 0x2a1208, 0.22f);
  // Cheeks and temples a shade darker at the sides, the hairline behind.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const float d = std::abs((x + 0.5f) / W - 0.5f);
      c.blend(x, y, shadow, std::clamp((d - 0.14f) * 1.5f, 0.0f, 0.18f));
    }
  sdf(look.hair, [&](P p) { return std::min(0.8f - p.v, 0.3f - std::abs(p.u / a - 0.5f)); });
  for (float side : {-1.0f, 1.0f}) {
    const float u = (0.5f + side * 0.062f) * a;
    sdf(mix(look.skin, 0x000000, 0.3f), [&](P p) {  // the socket's shade
      return (length(P{(p.u - u) / 1.3f, p.v - 0.565f}) - 0.042f);
    });
    sdf(0xf4f1ea, [&](P p) { return length(P{(p.u - u) / 1.5f, p.v - 0.56f}) - 0.028f; });
    sdf(0x4a2e1c, [&](P p) { return circle(p, {u + side * 0.004f, 0.558f}, 0.024f); });
    sdf(0x0c0806, [&](P p) { return circle(p, {u + side * 0.004f, 0.558f}, 0.013f); });
    sdf(0xffffff, [&](P p) { return circle(p, {u + side * 0.012f, 0.566f}, 0.006f); });
    sdf(mix(look.skin, 0x000000, 0.45f), [&](P p) {  // the upper lid
      return segment(p, {u - 0.04f, 0.58f}, {u + 0.04f, 0.585f}, 0.01f);
    });
  }
  // The nose's shade under it and the mouth.
  sdf(mix(look.skin, 0x2a1208, 0.35f), [&](P p) {
    return segment(p, {0.48f * a, 0.43f}, {0.52f * a, 0.43f}, 0.02f);
  });
  sdf(0x9c4a44, [&](P p) {
    const float x = p.u / a - 0.5f;
    return std::abs(p.v - (0.33f + 3.0f * x * x)) - 0.013f + (std::abs(x) > 0.05f ? 1.0f : 0.0f);
  });
  if (look.beard)
    sdf(look.hair, [&](P p) {
      const float x = p.u / a - 0.5f;
      return std::max(std::max(p.v - 0.3f + 2.5f * x * x, std::abs(x) - 0.2f),
                      -(std::abs(p.v - 0.33f) - 0.025f + (std::abs(x) > 0.07f ? 1.0f : 0.0f)));
    });
  return c.finish();
}

template <class Shape>
Picture iconOf(const Shape& shape) {
  constexpr int kSide = 64;
  Picture pic{kSide, kSide, std::vector<std::uint8_t>(std::size_t(kSide) * kSide * 4)};
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float d = shape(P{(x + 0.5f) / kSide, (y + 0.5f) / kSide});
      std::uint8_t* px = &pic.rgba[(std::size_t(y) * kSide + x) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = std::uint8_t(255 * std::clamp(0.5f - d * kSide, 0.0f, 1.0f));
    }
  return pic;
}

// Paints a shape over what the picture holds, its edge antialiased.
template <class Shape>
void layer(Picture& pic, std::uint32_t rgb, const Shape& shape) {
  for (int y = 0; y < pic.height; ++y)
    for (int x = 0; x < pic.width; ++x) {
      const float d = shape(P{(x + 0.5f) / pic.width, (y + 0.5f) / pic.height});
      const float cover = std::clamp(0.5f - d * pic.width, 0.0f, 1.0f);
      if (cover <= 0) continue;
      std::uint8_t* px = &pic.rgba[(std::size_t(y) * pic.width + x) * 4];
      const float below = px[3] / 255.0f * (1 - cover), a = cover + below;
      for (int ch = 0; ch < 3; ++ch)
        px[ch] = std::uint8_t((float((rgb >> (16 - 8 * ch)) & 0xff) * cover + px[ch] * below) / a);
      px[3] = std::uint8_t(255 * a);
    }
}

Picture medal(int type) {
  static constexpr std::uint32_t kMetal[3] = {0xf5c518, 0xc0c0c0, 0xcd7f32};
  const std::uint32_t m = kMetal[std::clamp(type, 0, 2)];
  Picture pic{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
  layer(pic, 0x1f4e9c, [](P p) { return segment(p, {0.3f, 1.05f}, {0.5f, 0.5f}, 0.16f); });
  layer(pic, 0xc8102e, [](P p) { return segment(p, {0.7f, 1.05f}, {0.5f, 0.5f}, 0.16f); });
  layer(pic, mix(m, 0x000000, 0.3f), [](P p) { return circle(p, {0.5f, 0.38f}, 0.34f); });
  layer(pic, m, [](P p) { return circle(p, {0.5f, 0.38f}, 0.28f); });
  // The types differ by their emblem too, not by the metal's colour alone: gold a star,
  // silver a diamond, bronze a triangle.
  const int t = std::clamp(type, 0, 2);
  layer(pic, mix(m, 0xffffff, 0.45f), [t](P p) {
    if (t == 0) return star(p, {0.5f, 0.38f}, 0.19f, 0.45f);
    if (t == 1) return polygon(p, {{0.5f, 0.56f}, {0.36f, 0.38f}, {0.5f, 0.2f}, {0.64f, 0.38f}});
    return polygon(p, {{0.5f, 0.54f}, {0.34f, 0.26f}, {0.66f, 0.26f}});
  });
  return pic;
}

// Each competition's trophy, drawn in colour: metal lit from the left (a bright streak, a
// darker far side), a dark rim so it reads over any backdrop, on a plinth of its own.
Picture trophy(int competition) {
  // Drawn on a square of kSide, of which the middle kW columns are kept.
  constexpr int kSide = 144, kW = 96, kCut = (kSide - kW) / 2;
  Picture pic{kW, kSide, std::vector<std::uint8_t>(std::size_t(kW) * kSide * 4)};
  constexpr std::uint32_t kGold = 0xf0b92a, kSilver = 0xc9d1da, kRim = 0x14161c;
  // One body for every layer (not one per shape): the page's code stays small.
  using Shape = std::function<float(P)>;
  auto paint = [&](const std::function<std::uint32_t(P)>& colour, const Shape& shape) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kW; ++x) {
        const P p{(x + kCut + 0.5f) / kSide, (y + 0.5f) / kSide};
        const float cover = std::clamp(0.5f - shape(p) * kSide, 0.0f, 1.0f);
        if (cover <= 0) continue;
        const std::uint32_t rgb = colour(p);
        std::uint8_t* px = &pic.rgba[(std::size_t(y) * kW + x) * 4];
        const float below = px[3] / 255.0f * (1 - cover), a = cover + below;
        for (int ch = 0; ch < 3; ++ch)
          px[ch] =
              std::uint8_t((float((rgb >> (16 - 8 * ch)) & 0xff) * cover + px[ch] * below) / a);
        px[3] = std::uint8_t(255 * a);
      }
  };
  auto flat = [&](std::uint32_t rgb, const Shape& shape) {
    paint([rgb](P) { return rgb; }, shape);
  };
  // Metal round an upright axis at u = 0.5: lit at the left, shaded at the right.
  auto metal = [&](std::uint32_t base, const Shape& shape) {
    flat(kRim, [&](P p) { return shape(p) - 0.012f; });
    paint(
        [base](P p) {
          const float t = p.u - 0.5f;
          const float light = std::exp(-std::pow((t + 0.06f) / 0.035f, 2.0f));
          return t > 0 ? mix(base, 0x3a2a08, std::min(0.55f, t * 2.2f))
                       : mix(base, 0xffffff, 0.65f * light);
        },
        shape);
  };
  auto plinth = [&](std::uint32_t wood, std::uint32_t plate, float top) {
    flat(kRim, [&](P p) {
      return box(p, {0.5f, top / 2 + 0.02f}, 0.25f, top / 2, 0.02f) - 0.012f;
    });
    flat(wood, [&](P p) { return box(p, {0.5f, top / 2 + 0.02f}, 0.25f, top / 2, 0.02f); });
    flat(plate, [&](P p) { return box(p, {0.5f, top / 2 + 0.02f}, 0.13f, top / 5, 0.005f); });
  };
  switch (competition) {
    case 1:  // Champions Trophy: a wide cup with two handles, on dark wood
      plinth(0x4a2a17, kGold, 0.16f);
      metal(kGold, [](P p) {
        const float bowl = std::max(circle(p, {0.5f, 0.74f}, 0.24f), p.v - 0.8f);
        const float rim = box(p, {0.5f, 0.8f}, 0.26f, 0.025f, 0.01f);
        const float handles = std::max(std::min(std::abs(circle(p, {0.285f, 0.66f}, 0.08f)),
                                                std::abs(circle(p, {0.715f, 0.66f}, 0.08f))) -
                                           0.028f,
                                       0.3f - std::abs(p.u - 0.5f));
        const float stem =
            polygon(p, {{0.46f, 0.52f}, {0.54f, 0.52f}, {0.57f, 0.24f}, {0.43f, 0.24f}});
        const float foot = box(p, {0.5f, 0.21f}, 0.16f, 0.035f, 0.015f);
        return std::min({bowl, rim, handles, stem, foot});
      });
      break;
    case 2:  // Marrowfen Cup: a tall lidded silver urn on navy
      plinth(0x1d2c57, kSilver, 0.14f);
      metal(kSilver, [](P p) {
        const float body = length(P{(p.u - 0.5f) / 0.7f, (p.v - 0.55f) / 1.0f}) - 0.17f;
        const float lid = std::max(circle(p, {0.5f, 0.72f}, 0.1f), 0.72f - p.v);
        const float knob = circle(p, {0.5f, 0.86f}, 0.035f);
        const float neck = box(p, {0.5f, 0.33f}, 0.035f, 0.06f, 0);
        const float foot =
            polygon(p, {{0.44f, 0.28f}, {0.56f, 0.28f}, {0.64f, 0.17f}, {0.36f, 0.17f}});
        const float ears = std::max(std::min(std::abs(circle(p, {0.34f, 0.6f}, 0.06f)),
                                             std::abs(circle(p, {0.66f, 0.6f}, 0.06f))) -
                                        0.02f,
                                    0.1f - std::abs(p.u - 0.5f) - 0.06f);
        return std::min({body, lid, knob, neck, foot, ears});
      });
      break;
    case 3:  // World Cup: a globe held up by a flared column, banded in green
      plinth(0x0f5a2c, kGold, 0.15f);
      metal(kGold, [](P p) {
        const float column =
            polygon(p, {{0.44f, 0.62f}, {0.56f, 0.62f}, {0.66f, 0.19f}, {0.34f, 0.19f}});
        const float globe = circle(p, {0.5f, 0.73f}, 0.17f);
        return std::min(column, globe);
      });
      // The globe's lines of latitude and longitude.
      flat(0x8a5a0a, [](P p) {
        const float meridian = length(P{(p.u - 0.5f) / 0.45f, p.v - 0.73f}) - 0.17f;
        const float lines = std::min({std::abs(p.v - 0.73f), std::abs(p.v - 0.8f),
                                      std::abs(p.v - 0.66f), std::abs(meridian)});
        return std::max(circle(p, {0.5f, 0.73f}, 0.16f), lines - 0.008f);
      });
      flat(0x1e7a3e, [](P p) { return box(p, {0.5f, 0.24f}, 0.15f, 0.02f, 0); });
      break;
    case 4:  // World Hockey League: a tapering silver column of rings under a gold star
      plinth(0x1b3f8f, kSilver, 0.15f);
      metal(kSilver, [](P p) {
        float d = polygon(p, {{0.46f, 0.66f}, {0.54f, 0.66f}, {0.6f, 0.19f}, {0.4f, 0.19f}});
        for (int i = 0; i < 3; ++i)
          d = std::min(
              d, box(p, {0.5f, 0.28f + 0.14f * float(i)}, 0.1f - 0.015f * float(i), 0.018f, 0.01f));
        return d;
      });
      metal(kGold, [](P p) { return star(p, {0.5f, 0.79f}, 0.17f, 0.45f); });
      break;
    default:  // Olympics: a torch's gold cup and handle under its flame, on white stone
      plinth(0xe8e4da, kGold, 0.12f);
      metal(kGold, [](P p) {
        const float handle =
            polygon(p, {{0.44f, 0.56f}, {0.56f, 0.56f}, {0.52f, 0.15f}, {0.48f, 0.15f}});
        const float cup =
            polygon(p, {{0.34f, 0.66f}, {0.66f, 0.66f}, {0.57f, 0.55f}, {0.43f, 0.55f}});
        const float band = box(p, {0.5f, 0.43f}, 0.065f, 0.02f, 0.01f);
        return std::min({handle, cup, band});
      });
      flat(0xe8531c, [](P p) {  // the flame: a teardrop
        const float drop =
            std::max(circle(p, {0.5f, 0.74f}, 0.13f),
                     -polygon(p, {{0.37f, 0.82f}, {0.63f, 0.82f}, {0.5f, 1.2f}, {0.2f, 1.2f}}));
        return std::min(drop, polygon(p, {{0.39f, 0.78f}, {0.61f, 0.78f}, {0.53f, 0.97f}}));
      });
      flat(0xffd34a, [](P p) {
        return std::min(circle(p, {0.5f, 0.72f}, 0.075f),
                        polygon(p, {{0.44f, 0.74f}, {0.56f, 0.74f}, {0.51f, 0.88f}}));
      });
  }
  return pic;
}

Picture icon(std::string_view name) {
  constexpr float kStroke = 0.14f;  // every line icon's width
  if (name == "play")
    return iconOf([](P p) {
      return polygon(p, {{0.3f, 0.2f}, {0.82f, 0.5f}, {0.3f, 0.8f}}) - 0.03f;
    });
  if (name == "gear")
    return iconOf([](P p) {
      // A wheel of eight teeth round a hole.
      const P c{0.5f, 0.5f};
      const float a = std::atan2(p.v - c.v, p.u - c.u);
      const float tooth = std::cos(a * 8) > 0.2f ? 0.38f : 0.3f;
      const float wheel = circle(p, c, tooth) - 0.01f;
      return std::max(wheel, -circle(p, c, 0.13f));
    });
  if (name == "pause")
    return iconOf([](P p) {
      return std::min(box(p, {0.34f, 0.5f}, 0.09f, 0.29f, 0.04f),
                      box(p, {0.66f, 0.5f}, 0.09f, 0.29f, 0.04f));
    });
  if (name == "back")
    return iconOf([](P p) { return arrow(p, {0.8f, 0.5f}, {0.2f, 0.5f}, kStroke, 0.3f); });
  if (name == "next")
    return iconOf([](P p) { return arrow(p, {0.2f, 0.5f}, {0.8f, 0.5f}, kStroke, 0.3f); });
  if (name == "close")
    return iconOf([](P p) {
      return std::min(segment(p, {0.24f, 0.24f}, {0.76f, 0.76f}, kStroke),
                      segment(p, {0.24f, 0.76f}, {0.76f, 0.24f}, kStroke));
    });
  if (name == "home")
    return iconOf([](P p) {
      const float roof = polygon(p, {{0.5f, 0.88f}, {0.1f, 0.52f}, {0.9f, 0.52f}}) - 0.02f;
      const float walls = box(p, {0.5f, 0.36f}, 0.27f, 0.22f, 0.03f);
      const float door = box(p, {0.5f, 0.24f}, 0.08f, 0.13f, 0.02f);
      return std::max(std::min(roof, walls), -door);
    });
  if (name == "retry")
    return iconOf([](P p) {
      // Most of a ring, open at the top right, its end turned into a head going round.
      const P c{0.5f, 0.48f};
      constexpr float kR = 0.27f, kOpen0 = 0.2f, kOpen1 = 1.25f;
      const float a = std::atan2(p.v - c.v, p.u - c.u);
      const float ring = std::abs(circle(p, c, kR)) - kStroke / 2;
      const float arc = a > kOpen0 && a < kOpen1 ? 1.0f : ring;
      const P n{std::cos(kOpen0), std::sin(kOpen0)}, t{-n.v, n.u}, end = c - n * -kR;
      const P tip = end - t * -0.16f, side = n * 0.15f, back = end - t * 0.02f;
      const float head = polygon(p, {tip, back - side, back - side * -1}) - 0.01f;
      return std::min(std::max(ring, arc), head);
    });
  if (name == "video")
    return iconOf([](P p) {
      const float body = box(p, {0.4f, 0.5f}, 0.27f, 0.22f, 0.06f);
      const float lens = polygon(p, {{0.62f, 0.5f}, {0.9f, 0.72f}, {0.9f, 0.28f}}) - 0.02f;
      return std::min(body, lens);
    });
  if (name == "medal")
    return iconOf([](P p) {
      const float ribbon =
          std::min(polygon(p, {{0.22f, 0.92f}, {0.4f, 0.92f}, {0.56f, 0.6f}, {0.4f, 0.54f}}),
                   polygon(p, {{0.6f, 0.92f}, {0.78f, 0.92f}, {0.6f, 0.54f}, {0.44f, 0.6f}}));
      const float disc = circle(p, {0.5f, 0.36f}, 0.27f);
      const float face = star(p, {0.5f, 0.36f}, 0.15f, 0.45f);
      return std::min(std::max(ribbon, -(disc - 0.04f)), std::max(disc, -face));
    });
  if (name == "lock")
    return iconOf([](P p) {
      const float shackle = std::max(std::abs(circle(p, {0.5f, 0.6f}, 0.19f)) - 0.06f, 0.6f - p.v);
      const float legs = std::min(box(p, {0.31f, 0.55f}, 0.06f, 0.08f, 0),
                                  box(p, {0.69f, 0.55f}, 0.06f, 0.08f, 0));
      const float body = box(p, {0.5f, 0.32f}, 0.3f, 0.22f, 0.06f);
      const float hole =
          std::min(circle(p, {0.5f, 0.36f}, 0.065f), box(p, {0.5f, 0.26f}, 0.03f, 0.08f, 0.01f));
      return std::min(std::min(shackle, legs), std::max(body, -hole));
    });
  if (name == "star")
    return iconOf([](P p) { return star(p, {0.5f, 0.47f}, 0.44f, 0.45f) - 0.02f; });
  if (name == "trophy")
    return iconOf([](P p) {
      // A bowl (the lower half of a disc under a rim), handles, a stem and a base.
      const float bowl = std::max(circle(p, {0.5f, 0.66f}, 0.27f), p.v - 0.86f);
      const float rim = box(p, {0.5f, 0.84f}, 0.27f, 0.04f, 0.02f);
      const float handles = std::max(std::min(std::abs(circle(p, {0.22f, 0.68f}, 0.11f)),
                                              std::abs(circle(p, {0.78f, 0.68f}, 0.11f))) -
                                         0.04f,
                                     -std::abs(p.u - 0.5f) + 0.22f);
      const float stem = box(p, {0.5f, 0.3f}, 0.06f, 0.1f, 0);
      const float base = box(p, {0.5f, 0.16f}, 0.22f, 0.06f, 0.03f);
      return std::min({std::min(bowl, rim), handles, stem, base});
    });
  if (name == "check")
    return iconOf([](P p) {
      return std::min(segment(p, {0.2f, 0.5f}, {0.42f, 0.27f}, kStroke + 0.02f),
                      segment(p, {0.42f, 0.27f}, {0.82f, 0.72f}, kStroke + 0.02f));
    });
  if (name == "ball")  // dimpled, as a hockey ball is
    return iconOf([](P p) {
      float d = circle(p, {0.5f, 0.5f}, 0.38f);
      for (int row = -2; row <= 2; ++row)
        for (int col = -2; col <= 2; ++col) {
          const P dimple{0.5f + (float(col) + (row % 2 ? 0.5f : 0.0f)) * 0.14f,
                         0.5f + float(row) * 0.125f};
          if (length(dimple - P{0.5f, 0.5f}) < 0.3f) d = std::max(d, -circle(p, dimple, 0.035f));
        }
      return d;
    });
  if (name.size() == 6 && name.substr(0, 5) == "swipe" && name[5] >= '0' && name[5] < '6') {
    // An arrow the way a swipe goes, by the swipe directions' values: Left, Right, Top,
    // Bottom, LeftTop, RightTop.
    static constexpr float kDegrees[6] = {180, 0, 90, 270, 135, 45};
    const float a = kDegrees[name[5] - '0'] * kPi / 180, dx = std::cos(a), dy = std::sin(a);
    return iconOf([=](P p) {
      return arrow(p, {0.5f - 0.34f * dx, 0.5f - 0.34f * dy},
                   {0.5f + 0.36f * dx, 0.5f + 0.36f * dy}, 0.13f, 0.3f);
    });
  }
  return iconOf([](P) { return 1.0f; });
}

// A rounded rectangle, white to be tinted, in a clear margin where its soft shadow falls
// (drawn in nine pieces, see Frame). A button has a darker lip along its lower edge, so it
// stands off the card it sits on.
struct FrameLook {
  int radius, margin;
  float blur, drop, shadow;  // the shadow's softness and fall in pixels, its darkness
  int lip;
  bool pill;
  int outline = 0;  // a ring this thick instead of a filled shape
  int corner() const { return margin + radius + 1; }
};
// The UI's surfaces: cards for panels and popups, buttons, pills for the HUD's chips and
// prompts, plates for small flat parts (bracket cells, flag mounts).
const FrameLook* frameLook(std::string_view id) {
  static constexpr FrameLook kCard{30, 26, 16, 9, 0.55f, 0, false};
  static constexpr FrameLook kButton{26, 16, 9, 6, 0.5f, 7, false};
  static constexpr FrameLook kPill{40, 12, 7, 4, 0.45f, 0, true};
  static constexpr FrameLook kPlate{12, 2, 0, 0, 0, 0, false};
  static constexpr FrameLook kRing{36, 1, 0, 0, 0, 0, false, 6};  // round a focused button
  return id == "card"     ? &kCard
         : id == "button" ? &kButton
         : id == "pill"   ? &kPill
         : id == "plate"  ? &kPlate
         : id == "ring"   ? &kRing
                          : nullptr;
}
Picture frame(const FrameLook& f) {
  const int corner = f.corner(), side = 2 * corner + 4;
  Picture pic{side, side, std::vector<std::uint8_t>(std::size_t(side) * side * 4)};
  const P c{side / 2.0f, side / 2.0f};
  const float half = side / 2.0f - float(f.margin);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const P p{x + 0.5f, y + 0.5f};
      float d = box(p, c, half, half, float(f.radius));
      if (f.outline > 0) d = std::abs(d + f.outline / 2.0f) - f.outline / 2.0f;
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      float shadow = 0;
      if (f.shadow > 0) {
        const float t = std::clamp(
            (f.blur - box({p.u, p.v + f.drop}, c, half, half, float(f.radius))) / (2 * f.blur),
            0.0f, 1.0f);
        shadow = f.shadow * t * t * (3 - 2 * t);
      }
      // The lip is the band the shape leaves uncovered when it is raised by its height.
      float shade = 1;
      if (f.lip > 0)
        shade -= 0.32f *
                 std::clamp(0.5f + box({p.u, p.v - float(f.lip)}, c, half, half, float(f.radius)),
                            0.0f, 1.0f);
      const float a = cover + shadow * (1 - cover);
      std::uint8_t* px = &pic.rgba[(std::size_t(y) * side + x) * 4];
      px[0] = px[1] = px[2] = std::uint8_t(a > 0 ? 255 * shade * cover / a : 0);
      px[3] = std::uint8_t(255 * a);
    }
  return pic;
}

// A tall strip stretched over the whole screen: `at(v)` gives its brightness and opacity from
// the bottom (v = 0) to the top.
template <class F>
Picture strip(const F& at) {
  constexpr int kHeight = 128;
  Picture pic{4, kHeight, std::vector<std::uint8_t>(4 * kHeight * 4)};
  for (int y = 0; y < kHeight; ++y) {
    const auto [value, alpha] = at((y + 0.5f) / kHeight);
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* px = &pic.rgba[(std::size_t(y) * 4 + x) * 4];
      px[0] = px[1] = px[2] = std::uint8_t(255 * value);
      px[3] = std::uint8_t(255 * alpha);
    }
  }
  return pic;
}
float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

bool parseIndex(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Splits "family/a/b" into its family and up to two indices.
struct ParsedId {
  std::string_view family;
  int a = -1, b = -1;
  int count = 0;
};
ParsedId parse(std::string_view id) {
  ParsedId r;
  const auto slash = id.find('/');
  r.family = id.substr(0, slash);
  if (slash == std::string_view::npos) return r;
  std::string_view rest = id.substr(slash + 1);
  const auto slash2 = rest.find('/');
  if (!parseIndex(rest.substr(0, slash2), r.a)) return {id.substr(0, slash), -1, -1, -1};
  r.count = 1;
  if (slash2 != std::string_view::npos) {
    if (!parseIndex(rest.substr(slash2 + 1), r.b)) return {r.family, -1, -1, -1};
    r.count = 2;
  }
  return r;
}

}  // namespace

std::string flagPicture(int country) {
  return "flag/" + std::to_string(country);
}
std::string kitPicture(int country, bool second) {
  return "kit/" + std::to_string(country) + (second ? "/1" : "");
}
std::string facePicture(int country, int face) {
  return "face/" + std::to_string(country) + "/" + std::to_string(face);
}
std::string backdropPicture(int competition) {
  return "backdrop/" + std::to_string(competition);
}
std::string boardsPicture(int competition) {
  return "boards/" + std::to_string(competition);
}
bool eveningCompetition(int competition) {
  return competition == 1 || competition == 4;  // the two darkest skies
}
std::string medalPicture(int medalType) {
  return "medal/" + std::to_string(medalType);
}

std::string trophyPicture(int competition) {
  return "trophy/" + std::to_string(competition);
}

platform::Color colourOf(std::uint32_t rgb) {
  return {float(rgb >> 16 & 255) / 255, float(rgb >> 8 & 255) / 255, float(rgb & 255) / 255, 1};
}

KitDesign kitDesign(int country) {
  using enum KitPattern;
  // shirt, second colour, trim, shorts, socks; the design; the number
  static constexpr KitDesign kKits[8] = {
      {{0x1f5fbf, 0xff9933, 0x138808, 0x14306b, 0x1f5fbf}, Chevron, 7},     // India
      {{0x01411c, 0xffffff, 0xffffff, 0x01411c, 0x01411c}, SideBands, 10},  // Pakistan
      {{0xffcd00, 0x00843d, 0x00843d, 0x00843d, 0xffcd00}, Yoke, 9},        // Australia
      {{0xffffff, 0xce1124, 0x1d2a5b, 0x1d2a5b, 0x1d2a5b}, ChestBand, 11},  // England
      {{0x74acdf, 0xffffff, 0x1b2a4a, 0x1b2a4a, 0x74acdf}, Stripes, 4},     // Argentina
      {{0xd80621, 0xffffff, 0xffffff, 0x1a1a1a, 0xd80621}, Yoke, 8},        // Canada
      {{0x111111, 0x9aa0a6, 0xffffff, 0x111111, 0x111111}, Fern, 12},       // New Zealand
      {{0xf4f4f4, 0xdd0000, 0x111111, 0x111111, 0xf4f4f4}, FlagBand, 5},    // Germany
  };
  if (country < 0 || country >= 8)
    return {{0x888888, 0x666666, 0x444444, 0x333333, 0x888888}, ChestBand, 1};
  return kKits[country];
}

KitColours kitColours(int country) {
  return kitDesign(country).colours;
}

TeamColours teamColours() {
  auto kit = [](int country) {
    const KitColours k = kitColours(country);
    return TeamColours::Kit{colourOf(k.shirt), colourOf(k.trim)};
  };
  TeamColours t;
  for (int c = 0; c < kCountryCount; ++c) t.kits[std::size_t(c)] = kit(c);
  t.plain = kit(-1);
  return t;
}

// Skin tones and hair colours, and for each country which of them its players have: a team
// looks like one without being eleven copies.
namespace {
constexpr std::uint32_t kSkins[] = {0xf3d2b8, 0xe8b893, 0xd9a06f, 0xc08552,
                                    0x9c6639, 0x7a4a2a, 0x5a3620};
constexpr std::uint32_t kHairs[] = {0x16110e, 0x3a2416, 0x6b4423, 0xc9a35a, 0x8a3a1c, 0x8c8c8c};
struct Population {
  std::uint8_t skins[4], hairs[3];  // all different
};
constexpr Population kPeople[8] = {
    {{3, 4, 5, 2}, {0, 1, 2}},  // India
    {{2, 3, 4, 1}, {0, 1, 2}},  // Pakistan
    {{0, 1, 2, 5}, {2, 3, 1}},  // Australia
    {{0, 1, 5, 6}, {1, 3, 4}},  // England
    {{1, 2, 0, 3}, {0, 1, 2}},  // Argentina
    {{0, 1, 3, 6}, {1, 2, 0}},  // Canada
    {{1, 3, 0, 4}, {0, 2, 3}},  // New Zealand
    {{0, 1, 2, 5}, {2, 3, 1}},  // Germany
};
}  // namespace

// The table runs through pairings of skin and hair within a team, so no two faces of a
// country are alike; the first face (the player's own) has the country's first skin.
FaceLook faceLook(int country, int face) {
  const int c = std::clamp(country, 0, 7);
  face = std::max(face, 0);  // a plain "face" (no index) is the player's own
  const Population& people = kPeople[c];
  FaceLook look{};
  look.skin = kSkins[people.skins[face % 4]];
  look.hair = kHairs[people.hairs[(face / 2 + c) % 3]];
  look.hairStyle = (face * 3 + c) % kHairStyles;
  look.beard = (face + c) % 3 == 2;
  if (face == 5) look.hair = kHairs[5], look.hairStyle = 1;  // the veteran, greying
  return look;
}

bool faceLookOf(std::string_view picture, FaceLook& look) {
  if (picture == "face") return look = faceLook(0, 0), true;
  const ParsedId p = parse(picture);
  if (p.family != "face" || p.count != 2 || p.a < 0 || p.a >= 8 || p.b < 0 ||
      p.b >= kFacesPerCountry)
    return false;
  look = faceLook(p.a, p.b);
  return true;
}

std::vector<std::string> allPictures() {
  std::vector<std::string> ids(std::begin(kFixedPictures), std::end(kFixedPictures));
  for (int i = 0; i < 16; ++i) ids.push_back(flagPicture(i));
  for (int i = 0; i < 8; ++i) {
    ids.push_back(kitPicture(i)), ids.push_back(kitPicture(i, true));
    for (int k = 0; k < kFacesPerCountry; ++k) ids.push_back(facePicture(i, k));
  }
  for (int i = 0; i < 6; ++i) ids.push_back(backdropPicture(i)), ids.push_back(boardsPicture(i));
  for (int i = 0; i < 3; ++i) ids.push_back(medalPicture(i));
  for (int i = 1; i <= 5; ++i) ids.push_back(trophyPicture(i));
  for (int i = 0; i < 6; ++i) ids.push_back("icon/swipe" + std::to_string(i));
  return ids;
}

std::vector<std::string> uiPictures() {
  // The atlas packs in rows: the tallest first, so the row they start is filled.
  std::vector<std::string> ids;
  for (int i = 1; i <= 5; ++i) ids.push_back(trophyPicture(i));
  for (auto id : {"white", "radial", "ball", "glow"}) ids.emplace_back(id);
  for (auto id : kFixedPictures)
    if (frameLook(id) || id == "veil" || id == "screen" || id.starts_with("icon/"))
      ids.emplace_back(id);
  for (int i = 0; i < 16; ++i) ids.push_back(flagPicture(i));
  for (int i = 0; i < 3; ++i) ids.push_back(medalPicture(i));
  return ids;
}

bool isKnownPicture(std::string_view id) {
  for (auto f : kFixedPictures)
    if (id == f) return true;
  const ParsedId p = parse(id);
  if (p.family == "flag") return p.count == 1 && p.a >= 0 && p.a < 16;
  if (p.family == "kit") return p.a >= 0 && p.a < 8 && (p.count == 1 || (p.count == 2 && p.b == 1));
  if (p.family == "face")
    return p.count == 2 && p.a >= 0 && p.a < 8 && p.b >= 0 && p.b < kFacesPerCountry;
  if (p.family == "backdrop" || p.family == "boards") return p.count == 1 && p.a >= 0 && p.a < 6;
  if (p.family == "medal") return p.count == 1 && p.a >= 0 && p.a < 3;
  if (p.family == "trophy") return p.count == 1 && p.a >= 1 && p.a <= 5;
  return false;
}

Frame pictureFrame(std::string_view id) {
  const FrameLook* f = frameLook(id);
  return f ? Frame{f->corner(), f->margin, f->pill} : Frame{};
}

Picture makePicture(std::string_view id) {
  if (!DRAGFLICK_CHECK(isKnownPicture(id), id)) {
    Canvas c(4, 4);
    return c.finish();
  }
  const ParsedId p = parse(id);
  if (p.family == "flag") return flag(p.a);
  if (p.family == "kit") {
    KitDesign design = kitDesign(p.a);
    if (p.count == 2) design.colours = secondKitColours(p.a);  // colour-safe teams
    return kit(design, p.a);
  }
  if (p.family == "face") return face(p.a, p.b);
  if (p.family == "backdrop") return backdrop(p.a);
  if (p.family == "boards") return boards(p.a);
  if (p.family == "medal") return medal(p.a);
  if (p.family == "trophy") return trophy(p.a);
  if (p.family == "icon") return icon(id.substr(5));
  if (id == "pitch") return pitch();
  if (id == "markings") return markings();
  if (const FrameLook* f = frameLook(id)) return frame(*f);
  // Dims what lies behind a popup, most at the top and the bottom, least in the middle, where
  // the figures stand (the pre-match captains show through it).
  if (id == "veil")
    return strip([](float v) {
      return std::pair{
          0.0f, 0.3f + 0.5f * smooth((0.3f - v) / 0.3f) + 0.42f * smooth((v - 0.66f) / 0.34f)};
    });
  if (id == "screen")  // the full screens' backdrop: lighter at the top
    return strip([](float v) { return std::pair{0.5f + 0.5f * v * v, 1.0f}; });
  if (id == "radial") return iconOf([](P p) { return circle(p, {0.5f, 0.5f}, 0.48f); });
  if (id == "ball") {  // wraps round the ball like a face round a head: dimples all over
    Canvas c(64, 32);
    c.fill(0xf8f8f0);
    for (int row = 1; row < 4; ++row)
      for (int col = 0; col < 8; ++col)
        c.disc((col + 0.5f * (row % 2) + 0.25f) / 8, row / 4.0f, 0.06f, 0xd0d0c8);
    return c.finish();
  }
  if (id == "glow") {
    Picture g{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float dx = (x + 0.5f) / 32 - 1, dy = (y + 0.5f) / 32 - 1;
        const float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        std::uint8_t* px = &g.rgba[(y * 64 + x) * 4];
        px[0] = px[1] = px[2] = 255, px[3] = std::uint8_t(255 * a * a);
      }
    return g;
  }
  if (id == "fan") {  // a spectator: shoulders and shirt below, the head above, white to tint
    Canvas c(32, 64);
    c.fill(0xffffff, 0);
    c.paint(0xffffff, [](float u, float v) {
      const float x = (u - 0.5f) * 2, y = v * 2;  // the lower half, y 0..1
      return v < 0.5f && y < 0.55f + 0.45f * std::sqrt(std::max(0.0f, 1 - x * x)) &&
             std::abs(x) < 0.92f;
    });
    c.paint(0xffffff, [](float u, float v) {
      const float x = (u - 0.5f) * 2, y = (v - 0.5f) * 2;  // the upper half
      return v >= 0.5f && x * x / 0.36f + (y - 0.32f) * (y - 0.32f) / 0.1f <= 1;
    });
    return c.finish();
  }
  if (id == "shadow") {  // a soft dark blob, darkest in the middle
    Picture g{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const float dx = (x + 0.5f) / 32 - 1, dy = (y + 0.5f) / 32 - 1;
        const float a = std::clamp(1 - (dx * dx + dy * dy), 0.0f, 1.0f);
        g.rgba[std::size_t(y * 64 + x) * 4 + 3] = std::uint8_t(255 * a * a);
      }
    return g;
  }
  if (id == "net") {     // fine mesh: thin strings, mostly holes
    Canvas c(512, 512);  // the Defend camera sees it from close by
    c.fill(0xffffff, 0);
    c.paint(0xffffff, [](float u, float v) {
      return std::fmod(u * 16, 1.0f) < 0.07f || std::fmod(v * 16, 1.0f) < 0.07f;
    });
    return c.finish();
  }
  if (id == "stands") return backdrop(0);
  // The umpire: black with yellow down the sides, no number, no crest.
  if (id == "umpire")
    return kit({{0x1c1c1c, 0xf2d024, 0xf2d024, 0x1c1c1c, 0x1c1c1c}, KitPattern::SideBands, 0}, -1);
  // What a figure wears before the kits manager dresses it: a plain white shirt, a face.
  if (id == "face") return face(0, 0);
  if (id == "kit") {
    Canvas c(64, 64);
    c.fill(0xf2f2f2);
    c.rect(0, 0.85f, 1, 1, 0x9e9e9e), c.rect(0, 0, 1, 0.08f, 0x9e9e9e);
    return c.finish();
  }
  Canvas c(4, 4);  // "white"
  return c.finish();
}

}  // namespace content
