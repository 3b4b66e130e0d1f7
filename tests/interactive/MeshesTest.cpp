// The meshes made in code: closed ones are drawn with back faces culled, so a triangle wound
// the wrong way makes a hole in a figure; a picture wrapped the wrong way puts a face on the
// back of a head.
#include <gtest/gtest.h>

#include "backends/interactive/Meshes.h"
#include "backends/interactive/Projection.h"

namespace interactive {
namespace {

using platform::MeshKind;
using platform::Quat;
using platform::Vec3;

constexpr MeshKind kAll[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Plane,
                             MeshKind::Quad};

// Seen through the real camera matrices from all round, every triangle that faces the camera
// is counter-clockwise on screen (GL's front face) and every one facing away is clockwise.
TEST(Meshes, ClosedMeshesAreCounterClockwiseFromOutsideThroughTheCamera) {
  const Vec3 views[] = {{0, 0, 0}, {0, 180, 0}, {0, 90, 0}, {50, 30, 0}, {-60, 200, 0}};
  for (MeshKind kind : kAll) {
    if (!isClosed(kind)) continue;
    const Mesh m = makeMesh(kind);
    ASSERT_FALSE(m.empty());
    for (Vec3 euler : views) {
      const Quat rot = Quat::fromEuler(euler);
      const Vec3 eye = rot.rotate({0, 0, -3});  // looking along its +z at the origin
      const Mat4 vp = perspective(60, 0.5625f, 0.1f, 10) * viewOf(eye, rot);
      int front = 0;
      for (std::size_t i = 0; i < m.size(); i += 3) {
        const Vec3 a = vp.project(m[i].p), b = vp.project(m[i + 1].p), c = vp.project(m[i + 2].p);
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        const Vec3 n = cross(m[i + 1].p - m[i].p, m[i + 2].p - m[i].p);
        const Vec3 centroid = (m[i].p + m[i + 1].p + m[i + 2].p) * (1.0f / 3);
        if (n.sqrLength() < 1e-12f) continue;  // a pole's sliver
        // A face's outside is the side its smooth normals lean to.
        const Vec3 out = dot(n, m[i].n + m[i + 1].n + m[i + 2].n) > 0 ? n : n * -1.0f;
        const float facing = dot(out, eye - centroid);
        if (std::abs(facing) < 1e-6f || std::abs(area) < 1e-7f) continue;  // edge-on
        EXPECT_EQ(facing > 0, area > 0) << "mesh " << int(kind) << " triangle " << i / 3
                                        << " from euler " << euler.x << "," << euler.y;
        front += facing > 0;
      }
      EXPECT_GT(front, 0) << "mesh " << int(kind);
    }
  }
}

TEST(Meshes, FitTheUnitCubeWithUnitNormalsPointingOut) {
  for (MeshKind kind : kAll) {
    const Mesh m = makeMesh(kind);
    EXPECT_EQ(m.size() % 3, 0u);
    for (const MeshVertex& v : m) {
      EXPECT_NEAR(v.n.length(), 1, 1e-4f) << int(kind);
      for (float c : {v.p.x, v.p.y, v.p.z}) EXPECT_LE(std::abs(c), 0.5f + 1e-5f) << int(kind);
      if (isClosed(kind) && kind != MeshKind::Hook) {  // round the middle: out is away from it
        EXPECT_GT(dot(v.n, v.p), 0) << int(kind);
      }
    }
  }
  EXPECT_GT(makeMesh(MeshKind::Plane)[0].n.y, 0.99f);  // the pitch faces up
  EXPECT_LT(makeMesh(MeshKind::Quad)[0].n.z, -0.99f);  // boards face the camera
}

TEST(Meshes, TheSpheresPictureHasItsMiddleAtTheFront) {
  for (const MeshVertex& v : makeMesh(MeshKind::Sphere)) {
    if (std::abs(v.uv.x - 0.5f) > 1e-4f || std::abs(v.uv.y - 0.5f) > 1e-4f) continue;
    EXPECT_NEAR(v.p.z, -0.5f, 1e-4f);
    EXPECT_NEAR(v.p.x, 0, 1e-4f);
  }
}

}  // namespace
}  // namespace interactive
