// Draws the page's home-screen icons from the game's own pictures: the ball on the pitch.
//   page-icons OUTPUT_FOLDER
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "content/Pictures.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBands = 5;  // flat bands of light on the ball

struct Rgb {
  float r, g, b;
};

// Nearest texel, u and v in 0..1 wrapping; rows of a picture run bottom-up.
Rgb sample(const content::Picture& p, float u, float v) {
  const int x = std::clamp(int((u - std::floor(u)) * float(p.width)), 0, p.width - 1);
  const int y = std::clamp(int((v - std::floor(v)) * float(p.height)), 0, p.height - 1);
  const std::uint8_t* px = &p.rgba[(std::size_t(y) * std::size_t(p.width) + std::size_t(x)) * 4];
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
}

// `ballRadius` as a share of the icon: maskable icons keep what matters inside the middle
// 80%, which launchers crop to a circle or a rounded square.
bool draw(const std::string& path, int size, float ballRadius, const content::Picture& pitch,
          const content::Picture& ball) {
  std::vector<std::uint8_t> out(std::size_t(size) * std::size_t(size) * 4);
  const float s = float(size), r = ballRadius * s, cx = 0.5f * s, cy = 0.52f * s;
  const float lx = -0.45f, ly = 0.6f, lz = 0.66f;  // light from the upper left, in front
  for (int row = 0; row < size; ++row) {
    for (int col = 0; col < size; ++col) {
      const float x = float(col) + 0.5f, y = s - float(row) - 0.5f;  // y up
      Rgb c = sample(pitch, 0.3f + 0.4f * x / s, 0.3f + 0.4f * y / s);
      // The ball's shadow on the grass, a little below and to the right. Shading comes in
      // a few flat bands: the icons stay small and read well at any size.
      const float sx = (x - cx - 0.08f * r) / (1.05f * r), sy = (y - cy + 0.95f * r) / (0.35f * r);
      const float shadow =
          std::clamp((1.0f - std::sqrt(sx * sx + sy * sy)) * 0.35f * r, 0.0f, 1.0f) * 0.4f;
      c = {c.r * (1 - shadow), c.g * (1 - shadow), c.b * (1 - shadow)};
      const float nx = (x - cx) / r, ny = (y - cy) / r, d2 = nx * nx + ny * ny;
      const float cover = std::clamp((1.0f - std::sqrt(d2)) * r, 0.0f, 1.0f);
      if (cover > 0) {
        const float nz = std::sqrt(std::max(0.0f, 1.0f - d2));
        const float u = 0.5f + std::atan2(nx, nz) / (2 * kPi),
                    v = 0.5f + std::asin(std::clamp(ny, -1.0f, 1.0f)) / kPi;
        const Rgb b = sample(ball, u, v);
        const float lambert = std::max(0.0f, nx * lx + ny * ly + nz * lz);
        const float shade = 0.45f + 0.6f * std::floor(lambert * kBands) / kBands;
        const Rgb lit{std::min(1.0f, b.r * shade), std::min(1.0f, b.g * shade),
                      std::min(1.0f, b.b * shade)};
        c = {c.r + (lit.r - c.r) * cover, c.g + (lit.g - c.g) * cover, c.b + (lit.b - c.b) * cover};
      }
      std::uint8_t* o = &out[(std::size_t(row) * std::size_t(size) + std::size_t(col)) * 4];
      o[0] = std::uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255 + 0.5f);
      o[1] = std::uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255 + 0.5f);
      o[2] = std::uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255 + 0.5f);
      o[3] = 255;
    }
  }
  if (stbi_write_png(path.c_str(), size, size, 4, out.data(), size * 4)) return true;
  std::fprintf(stderr, "page-icons: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page-icons OUTPUT_FOLDER\n");
    return 2;
  }
  const std::string dir = argv[1];
  const content::Picture pitch = content::makePicture("pitch");
  const content::Picture ball = content::makePicture("ball");
  // One 512-pixel icon serves launchers that crop it (maskable) and those that do not.
  const bool ok = draw(dir + "/icon-192.png", 192, 0.3f, pitch, ball) &&
                  draw(dir + "/icon-512.png", 512, 0.25f, pitch, ball) &&
                  draw(dir + "/apple-touch-icon.png", 180, 0.3f, pitch, ball) &&
                  draw(dir + "/favicon.png", 32, 0.36f, pitch, ball);
  return ok ? 0 : 1;
}
