#include "content/Kit.h"

#include <array>
#include <cstdint>
#include <string>

#include "content/Pictures.h"

namespace content::kit {

namespace {

using platform::MeshKind;
using platform::Quat;

const Color kSkin{0.86f, 0.68f, 0.52f, 1};
const Color kShoe{0.12f, 0.12f, 0.14f, 1}, kStick{0.32f, 0.2f, 0.09f, 1};
const Color kGuard{0.92f, 0.92f, 0.9f, 1}, kTape{0.95f, 0.95f, 0.95f, 1};

// Where in the kit picture a part takes its colours from (see the kit's picture): a texture
// scale of zero samples one point, so socks and shorts show their own colour, and a sleeve
// reads the strip from cuff to shoulder.
constexpr platform::Vec2 kKitSocks{0.06f, 0.08f}, kKitShorts{0.17f, 0.08f};
constexpr platform::Vec2 kSleeveStripAt{0.32f, 0}, kSleeveStripScale{0, 0.15f};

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

// A part that shows a place of another part's picture.
GameObject* swatch(GameObject* parent, std::string_view name, MeshKind kind, Vec3 position,
                   Vec3 scale, std::string_view picture, platform::Vec2 at,
                   platform::Vec2 stretch = {0, 0}) {
  GameObject* o = mesh(parent, name, kind, position, scale, {}, picture);
  auto& m = o->getComponent<platform::MeshRenderer>()->material;
  m.textureScale = stretch;
  m.textureOffset = at;
  return o;
}

// Each hair style: the cap's place and size on the head, and whether the volume on top and
// the bun at the back show (by FaceLook::hairStyle).
struct HairStyle {
  Vec3 capAt, capSize;
  bool top, bun;
};
constexpr HairStyle kHairStyles[content::kHairStyles] = {
    {{0, 0.13f, 0.06f}, {1.07f, 0.8f, 1.04f}, false, false},  // crop
    {{0, 0.16f, 0.05f}, {1.03f, 0.7f, 1.02f}, false, false},  // buzz
    {{0, 0.13f, 0.06f}, {1.07f, 0.8f, 1.04f}, true, false},   // quiff
    {{0, 0.15f, 0.07f}, {1.16f, 0.9f, 1.14f}, true, false},   // curls
    {{0, 0.13f, 0.07f}, {1.08f, 0.82f, 1.06f}, false, true},  // bun
};

// What the kits manager puts on the body and the head, the parts that go with them wear
// too: sleeves, shorts and socks the kit; skin, hair and hair style the look of the face
// (compared each frame, changed only when the picture changes).
class Wears : public platform::Behaviour<Wears> {
 public:
  struct Pair {
    platform::MeshRenderer* part = nullptr;
    platform::MeshRenderer* source = nullptr;
  };
  std::array<Pair, 6> pairs{};
  int count = 0;
  platform::MeshRenderer* head = nullptr;
  std::array<platform::MeshRenderer*, 14> skin{};
  std::array<platform::MeshRenderer*, 3> hair{};  // brows and beard shadow follow it
  platform::MeshRenderer *cap = nullptr, *top = nullptr, *bun = nullptr;
  int skinCount = 0, hairCount = 0;

  void add(GameObject* part, GameObject* source) {
    if (count < int(pairs.size()))
      pairs[std::size_t(count++)] = {rendererOf(part), rendererOf(source)};
  }
  void addSkin(GameObject* part) {
    if (skinCount < int(skin.size())) skin[std::size_t(skinCount++)] = rendererOf(part);
  }
  void addHair(GameObject* part) {
    if (hairCount < int(hair.size())) hair[std::size_t(hairCount++)] = rendererOf(part);
  }
  void update() override {
    for (int i = 0; i < count; ++i) {
      Pair& p = pairs[std::size_t(i)];
      if (p.part && p.source && p.part->material.mainTexture != p.source->material.mainTexture)
        p.part->material.mainTexture = p.source->material.mainTexture;
    }
    if (!head || !cap) return;
    if (head->material.mainTexture != seen_) {
      seen_ = head->material.mainTexture;
      content::FaceLook look{};
      if (content::faceLookOf(seen_, look)) wear(look);
    }
    // Whoever shows or hides the figure sets every part; the style's unused parts stay off.
    if (top) top->visible = cap->visible && style_.top;
    if (bun) bun->visible = cap->visible && style_.bun;
  }
  void remapReferences(const platform::CloneMap& map) override {
    for (Pair& p : pairs) p.part = map.mapAs(p.part), p.source = map.mapAs(p.source);
    for (auto*& r : skin) r = map.mapAs(r);
    for (auto*& r : hair) r = map.mapAs(r);
    head = map.mapAs(head), cap = map.mapAs(cap), top = map.mapAs(top), bun = map.mapAs(bun);
  }

 private:
  static void tint(platform::MeshRenderer* r, std::uint32_t rgb) {
    if (!r) return;
    const float alpha = r->material.color.a;  // a see-through keeper stays see-through
    r->material.color = content::colourOf(rgb);
    r->material.color.a = alpha;
  }
  void wear(const content::FaceLook& look) {
    for (int i = 0; i < skinCount; ++i) tint(skin[std::size_t(i)], look.skin);
    for (int i = 0; i < hairCount; ++i) tint(hair[std::size_t(i)], look.hair);
    for (auto* r : {cap, top, bun}) tint(r, look.hair);
    style_ = kHairStyles[std::clamp(look.hairStyle, 0, content::kHairStyles - 1)];
    cap->gameObject()->localPosition = style_.capAt;
    cap->gameObject()->localScale = style_.capSize;
  }
  std::string seen_;
  HairStyle style_ = kHairStyles[0];
};

// The head's modelled parts, in its own units (the head mesh, its jaw narrowing to the chin,
// faces -z): the nose, the ears, the brows, and the hair's cap, volume and bun.
void modelHead(GameObject* head, Wears* wears) {
  const Color none{1, 1, 1, 1};
  GameObject* nose =
      mesh(head, "Nose", MeshKind::Capsule, {0, -0.06f, -0.45f}, {0.12f, 0.2f, 0.14f}, kSkin);
  nose->localRotation = Quat::fromEuler({-15, 0, 0});
  wears->addSkin(nose);
  for (float side : {-1.0f, 1.0f}) {
    GameObject* ear = mesh(head, side < 0 ? "EarL" : "EarR", MeshKind::Capsule,
                           {side * 0.49f, -0.02f, 0.04f}, {0.1f, 0.26f, 0.18f}, kSkin);
    wears->addSkin(ear);
    GameObject* brow = mesh(head, side < 0 ? "BrowL" : "BrowR", MeshKind::Capsule,
                            {side * 0.13f, 0.15f, -0.45f}, {0.05f, 0.18f, 0.05f}, none);
    brow->localRotation = Quat::fromEuler({0, 0, 90 + side * 10});
    wears->addHair(brow);
  }
  wears->head = rendererOf(head);
  wears->cap = rendererOf(
      mesh(head, "Hair", MeshKind::Sphere, kHairStyles[0].capAt, kHairStyles[0].capSize, none));
  wears->top = rendererOf(
      mesh(head, "HairTop", MeshKind::Sphere, {0, 0.36f, -0.08f}, {0.86f, 0.46f, 0.8f}, none));
  wears->bun = rendererOf(
      mesh(head, "HairBun", MeshKind::Sphere, {0, 0.28f, 0.52f}, {0.34f, 0.34f, 0.34f}, none));
}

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
    wears->addSkin(arms[i]->findChild("Mesh"));
    GameObject* sleeve = swatch(arms[i], "Sleeve", MeshKind::Capsule, {0, -0.11f, 0},
                                {0.155f, 0.26f, 0.155f}, "kit", kSleeveStripAt, kSleeveStripScale);
    sleeve->getComponent<platform::MeshRenderer>()->material.color = kit;
    wears->addSkin(
        mesh(arms[i], "Hand", MeshKind::Sphere, {0, -0.58f, 0}, {0.11f, 0.12f, 0.11f}, kSkin));
  }
  GameObject* head =
      mesh(f, "Head", MeshKind::Head, {0, 1.65f, 0}, {0.29f, 0.32f, 0.3f}, kSkin, "face");
  modelHead(head, wears);
  mesh(f, "Body", MeshKind::Torso, {0, 1.15f, 0}, {0.54f, 0.62f, 0.3f}, kit, "kit");
  wears->addSkin(mesh(f->findChild("Body"), "Neck", MeshKind::Capsule, {0, 0.56f, 0},
                      {0.22f, 0.3f, 0.4f}, kSkin));
  // Legs: shorts, then the shin in a long sock with a guard in front, and a rounded shoe
  // pointing forward (-z).
  GameObject* socks[2];
  GameObject* shorts[2];
  for (int i = 0; i < 2; ++i) {
    const float side = i == 0 ? -1.0f : 1.0f;
    GameObject* leg =
        limb(f, i == 0 ? "LegL" : "LegR", {side * 0.12f, 0.85f, 0}, {0.15f, 0.85f, 0.15f}, kSkin);
    wears->addSkin(leg->findChild("Mesh"));
    shorts[i] = swatch(leg, "Shorts", MeshKind::Capsule, {0, -0.16f, 0}, {0.22f, 0.36f, 0.23f},
                       "kit", kKitShorts);
    socks[i] = swatch(leg, "Sock", MeshKind::Capsule, {0, -0.6f, 0}, {0.165f, 0.42f, 0.165f}, "kit",
                      kKitSocks);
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
  for (GameObject* pair : shorts) wears->add(pair, body);
  f->addComponent<platform::BlobShadow>()->radius = 0.5f;
  return f;
}

}  // namespace content::kit
