/*
 * Builds the matrices that carry points from world to view to clip space. Products apply the
 * right-hand factor first, so the camera's full transform is perspective(...) * viewOf(...), which
 * project can then apply to a point. Nothing here keeps state between calls.
 */
#pragma once
// The camera's matrices: column-major 4x4, as GL takes them.
#include <array>
#include <cmath>

#include "platform/Math.h"

namespace interactive {

struct Mat4 {
  std::array<float, 16> m{};
  static Mat4 identity() {
    Mat4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
    return r;
  }
  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
      for (int row = 0; row < 4; ++row) {
        float s = 0;
        // Element (row, column) sits at m[column * 4 + row].
        for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
        r.m[c * 4 + row] = s;
      }
    return r;
  }
  // The point's clip-space position divided by w.
  platform::Vec3 project(platform::Vec3 p) const {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Under perspective, w is the view depth: zero in the camera's plane, negative behind it,
    // where x and y come out mirrored.
    return {x / w, y / w, z / w};
  }
};

// Left-handed perspective: the camera looks along its local +z.
inline Mat4 perspective(float fovYDeg, float aspect, float n, float f) {
  // Dividing by 360 halves the angle too: 90 degrees gives t = 1.
  const float t = 1.0f / std::tan(fovYDeg * 3.14159265f / 360.0f);
  Mat4 r;
  r.m[0] = t / aspect, r.m[5] = t;
  r.m[10] = (f + n) / (f - n), r.m[11] = 1;
  // With m[10], maps depth n to -1 and f to 1 after the divide; n and f must differ.
  r.m[14] = -2 * f * n / (f - n);
  return r;
}

// Maps x 0..w and y 0..h to -1..1, origin bottom-left.
inline Mat4 ortho(float w, float h) {
  Mat4 r = Mat4::identity();
  r.m[0] = 2 / w, r.m[5] = 2 / h, r.m[10] = -1;
  r.m[12] = -1, r.m[13] = -1;
  return r;
}

// World-to-view: the inverse of the camera's rigid transform.
inline Mat4 viewOf(platform::Vec3 position, platform::Quat rotation) {
  const platform::Quat inv = rotation.inverse();
  const platform::Vec3 ax = inv.rotate({1, 0, 0}), ay = inv.rotate({0, 1, 0}),
                       az = inv.rotate({0, 0, 1});
  Mat4 r = Mat4::identity();
  r.m[0] = ax.x, r.m[1] = ax.y, r.m[2] = ax.z;
  r.m[4] = ay.x, r.m[5] = ay.y, r.m[6] = ay.z;
  r.m[8] = az.x, r.m[9] = az.y, r.m[10] = az.z;
  // The offset is rotated too, so the camera's own position lands on the origin.
  const platform::Vec3 t = inv.rotate(-position);
  r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
  return r;
}

}  // namespace interactive
