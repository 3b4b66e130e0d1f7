#include "backends/interactive/Meshes.h"

#include <cmath>
#include <utility>

namespace interactive {

using platform::MeshKind;
using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265f, kTau = 6.2831853f;

void quadInto(Mesh& m, Vec3 o, Vec3 u, Vec3 v, Vec3 n) {
  const MeshVertex a{o, n, {0, 0}}, b{o + u, n, {1, 0}}, c{o + u + v, n, {1, 1}},
      d{o + v, n, {0, 1}};
  m.insert(m.end(), {a, b, c, a, c, d});
}

// Counter-clockwise on screen, in this left-handed world (x right, y up, z away from the
// camera), means cross(b - a, c - a) points inwards.
Mesh oriented(Mesh m) {
  for (std::size_t i = 0; i + 2 < m.size(); i += 3) {
    const Vec3 e1 = m[i + 1].p - m[i].p, e2 = m[i + 2].p - m[i].p;
    const Vec3 c{e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x};
    const Vec3 n = m[i].n + m[i + 1].n + m[i + 2].n;
    if (c.x * n.x + c.y * n.y + c.z * n.z > 0) std::swap(m[i + 1], m[i + 2]);
  }
  return m;
}

Mesh makeBox() {
  Mesh m;
  const float h = 0.5f;
  quadInto(m, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // front (faces -z)
  quadInto(m, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  quadInto(m, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
  quadInto(m, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
  quadInto(m, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  quadInto(m, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
  return m;
}

Mesh makeSphere() {
  Mesh m;
  const int rings = 8, segs = 12;
  auto at = [](int ring, int seg) {
    const float u = float(seg) / segs, v = 1 - float(ring) / rings;
    const float th = kPi * float(ring) / rings, a = kTau * (u - 0.5f);
    const Vec3 n{std::sin(th) * std::sin(a), std::cos(th), -std::sin(th) * std::cos(a)};
    return MeshVertex{n * 0.5f, n, {u, v}};
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segs; ++s) {
      const auto a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
      m.insert(m.end(), {a, b, c, a, c, d});
    }
  return m;
}

Mesh makeCylinder() {
  Mesh m;
  const int segs = 14;
  for (int s = 0; s < segs; ++s) {
    const float a0 = kTau * s / segs, a1 = kTau * (s + 1) / segs;
    const Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
    const MeshVertex b0{n0 * 0.5f + Vec3{0, -0.5f, 0}, n0, {float(s) / segs, 0}};
    const MeshVertex b1{n1 * 0.5f + Vec3{0, -0.5f, 0}, n1, {float(s + 1) / segs, 0}};
    const MeshVertex t0{n0 * 0.5f + Vec3{0, 0.5f, 0}, n0, {float(s) / segs, 1}};
    const MeshVertex t1{n1 * 0.5f + Vec3{0, 0.5f, 0}, n1, {float(s + 1) / segs, 1}};
    m.insert(m.end(), {b0, b1, t1, b0, t1, t0});
    const MeshVertex ct{{0, 0.5f, 0}, {0, 1, 0}, {0.5f, 0.5f}},
        cb{{0, -0.5f, 0}, {0, -1, 0}, {0.5f, 0.5f}};
    MeshVertex tt0 = t0, tt1 = t1, bb0 = b0, bb1 = b1;
    tt0.n = tt1.n = {0, 1, 0}, bb0.n = bb1.n = {0, -1, 0};
    m.insert(m.end(), {ct, tt1, tt0, cb, bb0, bb1});
  }
  return m;
}

}  // namespace

bool isClosed(MeshKind kind) {
  return kind == MeshKind::Box || kind == MeshKind::Sphere || kind == MeshKind::Cylinder;
}

Mesh makeMesh(MeshKind kind) {
  Mesh m;
  switch (kind) {
    case MeshKind::Box:
      return oriented(makeBox());
    case MeshKind::Sphere:
      return oriented(makeSphere());
    case MeshKind::Cylinder:
      return oriented(makeCylinder());
    case MeshKind::Plane:  // unit square in XZ, facing up
      quadInto(m, {-0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
      return m;
    case MeshKind::Quad:  // unit square in XY, facing -z
      quadInto(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
      return m;
  }
  return m;
}

}  // namespace interactive
