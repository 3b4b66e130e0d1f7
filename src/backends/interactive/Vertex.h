#pragma once
// The vertex of everything drawn without a mesh (the UI, particles, trails): a position,
// a texture coordinate and a colour, six to a quad.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace interactive {

struct Vertex {
  float x, y, z, u, v;
  std::uint8_t r, g, b, a;
};

inline std::uint8_t toByte(float f) {
  return std::uint8_t(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct Rgba8 {
  std::uint8_t r, g, b, a;
  explicit Rgba8(platform::Color c)
      : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}
};

// A picture's place in a texture, in texture coordinates.
struct TexRect {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// Corners a, b, c, d counter-clockwise, with the picture's corners (u0,v0), (u1,v0),
// (u1,v1), (u0,v1) on them.
inline void quadInto(std::vector<Vertex>& out, platform::Vec3 a, platform::Vec3 b, platform::Vec3 c,
                     platform::Vec3 d, TexRect t, platform::Color colour) {
  const Rgba8 k(colour);
  const Vertex va{a.x, a.y, a.z, t.u0, t.v0, k.r, k.g, k.b, k.a},
      vb{b.x, b.y, b.z, t.u1, t.v0, k.r, k.g, k.b, k.a},
      vc{c.x, c.y, c.z, t.u1, t.v1, k.r, k.g, k.b, k.a},
      vd{d.x, d.y, d.z, t.u0, t.v1, k.r, k.g, k.b, k.a};
  out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

}  // namespace interactive
