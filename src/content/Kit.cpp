#include "content/Kit.h"

namespace content::kit {

namespace {
// A limb: an empty pivot at the joint with the visible box hanging below it.
GameObject* limb(GameObject* parent, std::string_view name, Vec3 joint, Vec3 size, Color c) {
  GameObject* pivot = parent->engine().createObject(name, parent);
  pivot->localPosition = joint;
  mesh(pivot, "Mesh", platform::MeshKind::Box, {0, -size.y / 2, 0}, size, c);
  return pivot;
}
}  // namespace

GameObject* figure(GameObject* parent, std::string_view name, Color kit) {
  const Color skin{0.86f, 0.68f, 0.52f, 1}, shorts{0.1f, 0.1f, 0.15f, 1};
  GameObject* f = parent->engine().createObject(name, parent);
  // Child order matters: the kits manager paints child 2 (head) and child 3 (body).
  limb(f, "ArmL", {-0.33f, 1.42f, 0}, {0.14f, 0.6f, 0.14f}, kit);
  limb(f, "ArmR", {0.33f, 1.42f, 0}, {0.14f, 0.6f, 0.14f}, kit);
  mesh(f, "Head", platform::MeshKind::Sphere, {0, 1.62f, 0}, {0.3f, 0.3f, 0.3f}, skin, "face");
  mesh(f, "Body", platform::MeshKind::Box, {0, 1.15f, 0}, {0.5f, 0.6f, 0.28f}, kit, "kit");
  limb(f, "LegL", {-0.13f, 0.85f, 0}, {0.18f, 0.85f, 0.18f}, shorts);
  limb(f, "LegR", {0.13f, 0.85f, 0}, {0.18f, 0.85f, 0.18f}, shorts);
  GameObject* stick = limb(f->findChild("ArmR"), "Stick", {0, -0.55f, -0.05f},
                           {0.05f, 0.9f, 0.05f}, {0.35f, 0.22f, 0.1f, 1});
  stick->localRotation = platform::Quat::fromEuler({-25, 0, 0});
  return f;
}

}  // namespace content::kit
