#include "content/Kit.h"

#include <array>

namespace content::kit {

namespace {

const Color kSkin{0.86f, 0.68f, 0.52f, 1}, kShorts{0.1f, 0.1f, 0.15f, 1};
const Color kShoe{0.08f, 0.08f, 0.08f, 1}, kStick{0.35f, 0.22f, 0.1f, 1};

// A limb: an empty pivot at the joint with its visible parts hanging below it, so that
// rotating the pivot swings the whole limb.
GameObject* limb(GameObject* parent, std::string_view name, Vec3 joint, Vec3 size, Color c) {
  GameObject* pivot = parent->engine().createObject(name, parent);
  pivot->localPosition = joint;
  mesh(pivot, "Mesh", platform::MeshKind::Box, {0, -size.y / 2, 0}, size, c);
  return pivot;
}

platform::MeshRenderer* rendererOf(GameObject* o) {
  return o ? o->getComponent<platform::MeshRenderer>() : nullptr;
}

// The sleeves wear the shirt: whatever picture the kits manager puts on the body, the
// sleeves take too (compared each frame, copied only when it changes).
class Sleeves : public platform::Behaviour<Sleeves> {
 public:
  platform::MeshRenderer* body = nullptr;
  std::array<platform::MeshRenderer*, 2> sleeves{};

  void update() override {
    if (!body) return;
    for (platform::MeshRenderer* s : sleeves)
      if (s && s->material.mainTexture != body->material.mainTexture)
        s->material.mainTexture = body->material.mainTexture;
  }
  void remapReferences(const platform::CloneMap& map) override {
    body = map.mapAs(body);
    for (auto*& s : sleeves) s = map.mapAs(s);
  }
};

}  // namespace

GameObject* figure(GameObject* parent, std::string_view name, Color kit) {
  GameObject* f = parent->engine().createObject(name, parent);
  // Child order matters: the kits manager paints child 2 (head) and child 3 (body).
  // Arms: a short sleeve in the shirt's colours over a bare forearm, the hand at its end.
  GameObject* arms[2];
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    arms[i] =
        limb(f, i == 0 ? "ArmL" : "ArmR", {side * 0.33f, 1.42f, 0}, {0.12f, 0.6f, 0.12f}, kSkin);
    mesh(arms[i], "Sleeve", platform::MeshKind::Box, {0, -0.1f, 0}, {0.16f, 0.22f, 0.16f}, kit,
         "kit");
  }
  mesh(f, "Head", platform::MeshKind::Sphere, {0, 1.62f, 0}, {0.3f, 0.3f, 0.3f}, kSkin, "face");
  mesh(f, "Body", platform::MeshKind::Box, {0, 1.15f, 0}, {0.5f, 0.6f, 0.28f}, kit, "kit");
  // Legs: shorts, then the shin in a long sock, and a shoe pointing forward (-z).
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    GameObject* leg =
        limb(f, i == 0 ? "LegL" : "LegR", {side * 0.13f, 0.85f, 0}, {0.17f, 0.85f, 0.17f}, kSkin);
    mesh(leg, "Shorts", platform::MeshKind::Box, {0, -0.17f, 0}, {0.21f, 0.34f, 0.21f}, kShorts);
    mesh(leg, "Sock", platform::MeshKind::Box, {0, -0.64f, 0}, {0.18f, 0.38f, 0.18f},
         {0.92f, 0.92f, 0.92f, 1});
    mesh(leg, "Shoe", platform::MeshKind::Box, {0, -0.8f, -0.05f}, {0.18f, 0.1f, 0.3f}, kShoe);
  }
  // The stick hangs from the right hand, its hook turned forward at the bottom.
  GameObject* stick =
      limb(f->findChild("ArmR"), "Stick", {0, -0.55f, -0.05f}, {0.05f, 0.9f, 0.05f}, kStick);
  mesh(stick, "Hook", platform::MeshKind::Box, {0, -0.88f, -0.06f}, {0.06f, 0.06f, 0.17f}, kStick);
  stick->localRotation = platform::Quat::fromEuler({-25, 0, 0});

  auto* sleeves = f->addComponent<Sleeves>();
  sleeves->body = rendererOf(f->findChild("Body"));
  for (int i = 0; i < 2; ++i)
    sleeves->sleeves[std::size_t(i)] = rendererOf(arms[i]->findChild("Sleeve"));
  return f;
}

}  // namespace content::kit
