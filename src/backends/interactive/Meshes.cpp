#include "backends/interactive/Meshes.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

// A surface of revolution round the y axis through `profile` (radius, height) from the
// bottom pole to the top one; normals are smoothed along the profile, so it shades round.
Mesh lathe(const std::vector<platform::Vec2>& profile, int segs) {
  std::vector<float> v(profile.size(), 0);  // arc length up the profile, 0..1
  for (std::size_t i = 1; i < profile.size(); ++i)
    v[i] = v[i - 1] + (profile[i] - profile[i - 1]).length();
  for (float& x : v) x /= v.back();
  auto normalAt = [&](std::size_t i) {
    const platform::Vec2 a = profile[i > 0 ? i - 1 : i];
    const platform::Vec2 b = profile[i + 1 < profile.size() ? i + 1 : i];
    platform::Vec2 n{b.y - a.y, -(b.x - a.x)};
    if (profile[i].x <= 0) n = {0, i == 0 ? -1.0f : 1.0f};  // a pole
    const float l = n.length();
    return l > 0 ? n * (1 / l) : platform::Vec2{1, 0};
  };
  auto at = [&](std::size_t i, int seg) {
    const float u = float(seg) / segs, a = kTau * (u - 0.5f);
    const platform::Vec2 p = profile[i], n = normalAt(i);
    const Vec3 dir{std::sin(a), 0, -std::cos(a)};
    return MeshVertex{{dir.x * p.x, p.y, dir.z * p.x}, {dir.x * n.x, n.y, dir.z * n.x}, {u, v[i]}};
  };
  Mesh m;
  for (std::size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < segs; ++s) {
      const auto a = at(i, s), b = at(i + 1, s), c = at(i + 1, s + 1), d = at(i, s + 1);
      if (profile[i].x > 0) m.insert(m.end(), {a, b, d});
      if (profile[i + 1].x > 0) m.insert(m.end(), {b, c, d});
    }
  return m;
}

Mesh makeSphere() {
  std::vector<platform::Vec2> profile;
  const int rings = 10;
  for (int r = 0; r <= rings; ++r) {
    const float th = kPi * float(r) / rings;  // from the bottom pole
    profile.push_back({0.5f * std::sin(th), -0.5f * std::cos(th)});
  }
  return lathe(profile, 16);
}

// Ends rounded over `cap` of the height, whatever the rod's scale.
Mesh makeCapsule() {
  std::vector<platform::Vec2> profile;
  const float cap = 0.22f;
  for (int k = 0; k <= 2; ++k) {
    const float a = kPi / 2 * float(k) / 2;
    profile.push_back({0.5f * std::sin(a), -0.5f + cap * (1 - std::cos(a))});
  }
  for (int k = 2; k >= 0; --k) {
    const float a = kPi / 2 * float(k) / 2;
    profile.push_back({0.5f * std::sin(a), 0.5f - cap * (1 - std::cos(a))});
  }
  return lathe(profile, 8);  // thin parts: few facets, as a figure has many
}

// Hips, a slight waist, the chest, rounded shoulders and the base of the neck.
Mesh makeTorso() {
  return lathe({{0, -0.5f},
                {0.3f, -0.5f},
                {0.4f, -0.46f},
                {0.39f, -0.3f},
                {0.37f, -0.12f},
                {0.43f, 0.1f},
                {0.48f, 0.26f},
                {0.5f, 0.34f},
                {0.46f, 0.43f},
                {0.34f, 0.48f},
                {0.17f, 0.5f},
                {0, 0.5f}},
               14);
}

// From the chin up: the jaw widening to the cheekbones, the skull round above. Its v runs
// as a sphere's would (by the angle up from the chin), so a face drawn for the sphere fits.
Mesh makeHead() {
  std::vector<platform::Vec2> profile;
  const int rings = 12;
  for (int r = 0; r <= rings; ++r) {
    const float th = kPi * float(r) / rings;
    const float y = -0.5f * std::cos(th);
    float radius = 0.5f * std::sin(th);
    if (y < 0) radius *= 1 - 0.28f * std::pow(-y / 0.5f, 1.5f);  // the jaw narrows to the chin
    profile.push_back({radius, y});
  }
  Mesh m = lathe(profile, 18);
  for (MeshVertex& v : m) v.uv.y = std::acos(std::clamp(-2 * v.p.y, -1.0f, 1.0f)) / kPi;
  return m;
}

// A tube along the curve of a stick's head: down from the shaft, round the bottom and
// forward (-z), ends closed.
Mesh makeHook() {
  std::vector<Vec3> path;
  for (int k = 0; k <= 3; ++k) path.push_back({0, 0.5f - 0.55f * float(k) / 3, 0.2f});
  for (int k = 1; k <= 8; ++k) {
    const float a = kPi * float(k) / 8;
    path.push_back({0, -0.05f - 0.25f * std::sin(a), -0.05f + 0.25f * std::cos(a)});
  }
  const float radius = 0.15f;
  const int sides = 8;
  Mesh m;
  auto ring = [&](std::size_t i, int side) {
    const Vec3 t = path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0];
    const Vec3 tn = t * (1 / t.length());
    const Vec3 b{0, -tn.z, tn.y};  // the tangent turned a quarter in the y-z plane
    const float a = kTau * float(side) / sides;
    const Vec3 n = Vec3{1, 0, 0} * std::cos(a) + b * std::sin(a);
    return MeshVertex{path[i] + n * radius, n, {float(side) / sides, float(i) / (path.size() - 1)}};
  };
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    for (int s = 0; s < sides; ++s) {
      const auto a = ring(i, s), b = ring(i + 1, s), c = ring(i + 1, s + 1), d = ring(i, s + 1);
      m.insert(m.end(), {a, b, c, a, c, d});
    }
  for (std::size_t end : {std::size_t(0), path.size() - 1}) {
    const Vec3 t = end == 0 ? path[0] - path[1] : path[end] - path[end - 1];
    const Vec3 n = t * (1 / t.length());
    const MeshVertex centre{path[end], n, {0.5f, 0.5f}};
    for (int s = 0; s < sides; ++s) {
      MeshVertex a = ring(end, s), b = ring(end, s + 1);
      a.n = b.n = n;
      m.insert(m.end(), {centre, a, b});
    }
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
  return kind != MeshKind::Plane && kind != MeshKind::Quad;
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
    case MeshKind::Capsule:
      return oriented(makeCapsule());
    case MeshKind::Torso:
      return oriented(makeTorso());
    case MeshKind::Hook:
      return oriented(makeHook());
    case MeshKind::Head:
      return oriented(makeHead());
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
