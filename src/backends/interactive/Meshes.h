#pragma once
// The meshes the scene is built from, made in code: triangles with normals and texture
// coordinates, each fitting the unit cube round the origin.
#include <cstddef>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

namespace interactive {

struct MeshVertex {
  platform::Vec3 p, n;
  platform::Vec2 uv;
};
using Mesh = std::vector<MeshVertex>;  // three vertices a triangle

inline constexpr std::size_t kMeshKinds = 9;  // every platform::MeshKind

// Closed meshes (all but the plane and the quad) wind counter-clockwise seen from outside,
// so they can be drawn with back faces culled. The round ones (sphere, capsule, torso, head) are
// smooth-shaded and wrap their picture once round in u with u = 0.5 facing -z (towards
// whoever the figure faces; a shirt's back is at u = 0), v from the bottom to the top.
Mesh makeMesh(platform::MeshKind kind);
bool isClosed(platform::MeshKind kind);

}  // namespace interactive
