#include "content/Kit.h"

#include <array>

namespace content::kit {

namespace {

using platform::MeshKind;
using platform::Quat;

const Color kSkin{0.86f, 0.68f, 0.52f, 1}, kShorts{0.1f, 0.1f, 0.15f, 1};
const Color kShoe{0.12f, 0.12f, 0.14f, 1}, kStick{0.32f, 0.2f, 0.09f, 1};
const Color kGuard{0.92f, 0.92f, 0.9f, 1}, kTape{0.95f, 0.95f, 0.95f, 1};

// Where in a picture a part takes its one colour from: a texture scale of zero samples a
// single point, so a sock shows the kit's trim and the hair the face picture's hair.
constexpr platform::Vec2 kKitTrim{0.05f, 0.93f}, kFaceHair{0.02f, 0.97f};

// A limb: an empty pivot at the joint with its visible parts hanging below it, so that
// rotating the pivot swings the whole limb.
GameObject* limb(GameObject* parent, std::string_view name, Vec3 joint, Vec3 size, Color c) {
  GameObject* pivot = parent->engine().createObject(name, parent);
  pivot->localPosition = joint;
  mesh(pivot, "Mesh", MeshKind::Capsule, {0, -size.y / 2, 0}, size, c);
  return pivot;
}

platform::MeshRenderer* rendererOf(GameObject* o) {
  return o ? o->getComponent<platform::MeshRenderer>() : nullptr;
}

// A part that samples one colour of another part's picture.
GameObject* swatch(GameObject* parent, std::string_view name, MeshKind kind, Vec3 position,
                   Vec3 scale, std::string_view picture, platform::Vec2 at) {
  GameObject* o = mesh(parent, name, kind, position, scale, {}, picture);
  auto& m = o->getComponent<platform::MeshRenderer>()->material;
  m.textureScale = {0, 0};
  m.textureOffset = at;
  return o;
}

// What the kits manager puts on the body and the head, the parts that go with them wear
// too: sleeves and socks the kit, the hair the face (compared each frame, copied only when
// it changes).
class Wears : public platform::Behaviour<Wears> {
 public:
  struct Pair {
    platform::MeshRenderer* part = nullptr;
    platform::MeshRenderer* source = nullptr;
  };
  std::array<Pair, 8> pairs{};
  int count = 0;

  void add(GameObject* part, GameObject* source) {
    if (count < int(pairs.size()))
      pairs[std::size_t(count++)] = {rendererOf(part), rendererOf(source)};
  }
  void update() override {
    for (int i = 0; i < count; ++i) {
      Pair& p = pairs[std::size_t(i)];
      if (p.part && p.source && p.part->material.mainTexture != p.source->material.mainTexture)
        p.part->material.mainTexture = p.source->material.mainTexture;
    }
  }
  void remapReferences(const platform::CloneMap& map) override {
    for (Pair& p : pairs) p.part = map.mapAs(p.part), p.source = map.mapAs(p.source);
  }
};

}  // namespace

GameObject* figure(GameObject* parent, std::string_view name, Color kit) {
  GameObject* f = parent->engine().createObject(name, parent);
  auto* wears = f->addComponent<Wears>();
  // Child order matters: the kits manager paints child 2 (head) and child 3 (body).
  // Arms: a short sleeve in the shirt's colours over a bare arm, the hand at its end.
  GameObject* arms[2];
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    arms[i] =
        limb(f, i == 0 ? "ArmL" : "ArmR", {side * 0.32f, 1.43f, 0}, {0.11f, 0.58f, 0.11f}, kSkin);
    mesh(arms[i], "Sleeve", MeshKind::Capsule, {0, -0.11f, 0}, {0.155f, 0.26f, 0.155f}, kit, "kit");
    mesh(arms[i], "Hand", MeshKind::Sphere, {0, -0.58f, 0}, {0.11f, 0.12f, 0.11f}, kSkin);
  }
  GameObject* head =
      mesh(f, "Head", MeshKind::Sphere, {0, 1.64f, 0}, {0.27f, 0.3f, 0.28f}, kSkin, "face");
  GameObject* hair = swatch(head, "Hair", MeshKind::Sphere, {0, 0.13f, 0.06f}, {1.07f, 0.8f, 1.04f},
                            "face", kFaceHair);
  mesh(f, "Body", MeshKind::Torso, {0, 1.15f, 0}, {0.54f, 0.62f, 0.3f}, kit, "kit");
  mesh(f->findChild("Body"), "Neck", MeshKind::Capsule, {0, 0.56f, 0}, {0.22f, 0.3f, 0.4f}, kSkin);
  // Legs: shorts, then the shin in a long sock with a guard in front, and a rounded shoe
  // pointing forward (-z).
  GameObject* socks[2];
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    GameObject* leg =
        limb(f, i == 0 ? "LegL" : "LegR", {side * 0.12f, 0.85f, 0}, {0.15f, 0.85f, 0.15f}, kSkin);
    mesh(leg, "Shorts", MeshKind::Capsule, {0, -0.16f, 0}, {0.22f, 0.36f, 0.23f}, kShorts);
    socks[i] = swatch(leg, "Sock", MeshKind::Capsule, {0, -0.6f, 0}, {0.165f, 0.42f, 0.165f}, "kit",
                      kKitTrim);
    mesh(leg, "ShinGuard", MeshKind::Capsule, {0, -0.55f, -0.055f}, {0.12f, 0.24f, 0.07f}, kGuard);
    GameObject* shoe =
        mesh(leg, "Shoe", MeshKind::Capsule, {0, -0.8f, -0.05f}, {0.15f, 0.3f, 0.11f}, kShoe);
    shoe->localRotation = Quat::fromEuler({90, 0, 0});
  }
  // The stick hangs from the right hand, its curved head turned forward at the bottom.
  GameObject* stick =
      limb(f->findChild("ArmR"), "Stick", {0, -0.55f, -0.05f}, {0.05f, 0.9f, 0.05f}, kStick);
  mesh(stick, "Grip", MeshKind::Capsule, {0, -0.08f, 0}, {0.055f, 0.16f, 0.055f}, kTape);
  mesh(stick, "Hook", MeshKind::Hook, {0, -0.93f, -0.04f}, {0.06f, 0.24f, 0.3f}, kStick);
  stick->localRotation = Quat::fromEuler({-25, 0, 0});

  GameObject* body = f->findChild("Body");
  for (GameObject* arm : arms) wears->add(arm->findChild("Sleeve"), body);
  for (GameObject* sock : socks) wears->add(sock, body);
  wears->add(hair, head);
  f->addComponent<platform::BlobShadow>()->radius = 0.5f;
  return f;
}

}  // namespace content::kit
