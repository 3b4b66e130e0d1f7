// The solid particle kinds (grass, dust, confetti) and the camera shake as the scene batch
// draws them, worked out without GL: the same each time, gone at their end, where they
// should be, and never moving what the game reads.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "backends/interactive/SceneBatch.h"

namespace interactive {
namespace {

using Kind = platform::ParticleSystem::Kind;
using platform::BlendMode;
using platform::Color;
using platform::Vec3;

struct Textures : TextureSource {
  std::map<std::string, unsigned> ids;
  SceneTexture texture(const std::string& picture) override {
    return {ids.try_emplace(picture, unsigned(ids.size() + 1)).first->second, false};
  }
};

struct EffectsTest : testing::Test {
  platform::Engine engine;
  Textures textures;
  SceneBatch scene;
  platform::GameObject* eye = engine.createObject("camera");
  platform::Camera* camera = eye->addComponent<platform::Camera>();

  EffectsTest() { eye->setPosition({0, 2, -10}); }
  platform::ParticleSystem* effect(Kind kind, float duration) {
    auto* ps = engine.createObject("effect")->addComponent<platform::ParticleSystem>();
    ps->kind = kind;
    ps->burstCount = 40;
    ps->duration = duration;
    ps->startColor = {0.3f, 0.6f, 0.2f, 1};
    ps->spread = 6;
    ps->seed = 3;
    ps->play(ps->clockTime(engine.clock()));
    return ps;
  }
  void build() { scene.build(engine, *camera, ScreenFit{}, nullptr, textures); }
  std::vector<Instance> drawn(BlendMode blend) const {
    std::vector<Instance> all;
    for (const MeshBatch& b : scene.batches())
      if (b.blend == blend) all.insert(all.end(), b.instances.begin(), b.instances.end());
    return all;
  }
  void run(float seconds) {
    for (int i = 0; i < int(std::lround(seconds * 60)); ++i) engine.step();
  }
};

// The same to within the rounding of game time, which grows as the clock runs.
bool samePlaces(const std::vector<Instance>& a, const std::vector<Instance>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::abs(a[i].px - b[i].px) + std::abs(a[i].py - b[i].py) + std::abs(a[i].pz - b[i].pz) +
            std::abs(a[i].qw - b[i].qw) >
        1e-3f)
      return false;
  return true;
}

// Grass and confetti are solid paper and turf, drawn with the opaque quads; dust is soft,
// blended over what is behind it. Each looks the same each time it plays, moves as it
// plays, and is gone at its end.
TEST_F(EffectsTest, SolidKindsRepeatFromTheirSeedMoveAndEnd) {
  struct Case {
    Kind kind;
    float duration;
    BlendMode blend;
  };
  for (const Case c :
       {Case{Kind::Grass, 1.2f, BlendMode::Opaque}, Case{Kind::Dust, 0.9f, BlendMode::Alpha},
        Case{Kind::Confetti, 6, BlendMode::Opaque}}) {
    SCOPED_TRACE(int(c.kind));
    platform::ParticleSystem* ps = effect(c.kind, c.duration);
    run(c.duration * 0.4f);
    build();
    const std::vector<Instance> first = drawn(c.blend);
    EXPECT_GT(first.size(), 5u);
    EXPECT_TRUE(scene.effects().empty()) << "nothing of it glows";
    build();
    EXPECT_TRUE(samePlaces(drawn(c.blend), first)) << "the same frame draws the same";
    // Played again later, from the start, it is the same effect.
    ps->stop();
    ps->play(ps->clockTime(engine.clock()));
    run(c.duration * 0.4f);
    build();
    EXPECT_TRUE(samePlaces(drawn(c.blend), first));
    run(0.1f);
    build();
    EXPECT_FALSE(samePlaces(drawn(c.blend), first)) << "it moves";
    run(c.duration);
    build();
    EXPECT_TRUE(drawn(c.blend).empty());
    ps->gameObject()->setActive(false);
  }
}

// Every confetti bit takes a colour of the palette, and each colour set is used; with no
// palette the bits take the start colour.
TEST_F(EffectsTest, ConfettiTakesThePalettesColours) {
  platform::ParticleSystem* ps = effect(Kind::Confetti, 6);
  ps->burstCount = 200;
  const Color palette[3] = {{1, 0, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  for (int i = 0; i < 3; ++i) ps->palette[i] = palette[i];
  run(2);
  build();
  std::map<std::uint32_t, int> used;
  for (const Instance& in : drawn(BlendMode::Opaque)) ++used[in.r << 16 | in.g << 8 | in.b];
  EXPECT_EQ(used.size(), 3u);
  for (const Color& c : palette) {
    const Rgba8 k(c);
    EXPECT_GT(used[std::uint32_t(k.r << 16 | k.g << 8 | k.b)], 30);
  }
  for (Color& c : ps->palette) c.a = 0;  // none set
  build();
  const Rgba8 start(ps->startColor);
  for (const Instance& in : drawn(BlendMode::Opaque))
    ASSERT_TRUE(in.r == start.r && in.g == start.g && in.b == start.b);
}

// A tackle freezes the game; dust on unscaled time billows on regardless, while an effect
// on game time holds still.
TEST_F(EffectsTest, AnUnscaledEffectPlaysOnWhileTheGameIsFrozen) {
  platform::ParticleSystem* dust = effect(Kind::Dust, 0.9f);
  dust->unscaled = true;
  engine.clock().setTimeScale(0);
  dust->play(dust->clockTime(engine.clock()));
  run(0.2f);
  build();
  const std::vector<Instance> early = drawn(BlendMode::Alpha);
  ASSERT_FALSE(early.empty());
  run(0.2f);
  build();
  EXPECT_FALSE(samePlaces(drawn(BlendMode::Alpha), early));
  run(0.6f);
  build();
  EXPECT_TRUE(drawn(BlendMode::Alpha).empty());
}

// The shake is nothing before it starts and after it ends, within its amplitude while it
// runs, the same for the same moment, and nothing at all when it has no length.
TEST(CameraShake, DiesAwayWithinItsAmplitudeAndIsTheSameForTheSameMoment) {
  platform::CameraShake shake;
  shake.amplitude = 0.2f, shake.roll = 1, shake.duration = 0.25f;
  shake.play(10);
  auto still = [](platform::CameraShake::Offset o) {
    return o.right == 0 && o.up == 0 && o.roll == 0;
  };
  EXPECT_TRUE(still(shake.offset(9.99f)));
  EXPECT_TRUE(still(shake.offset(10.25f)));
  EXPECT_TRUE(still(shake.offset(50)));
  EXPECT_TRUE(still(shake.offset(NAN)));
  float largest = 0, early = 0, late = 0;
  for (int i = 0; i < 15; ++i) {
    const float t = 10 + float(i) / 60;
    const auto o = shake.offset(t);
    const float size = std::hypot(o.right, o.up);
    EXPECT_LE(std::abs(o.right), 0.2f);
    EXPECT_LE(std::abs(o.up), 0.2f);
    EXPECT_LE(std::abs(o.roll), 1.0f);
    EXPECT_EQ(o.right, shake.offset(t).right);
    largest = std::max(largest, size);
    (i < 5 ? early : late) = std::max(i < 5 ? early : late, size);
  }
  EXPECT_GT(largest, 0.1f);
  EXPECT_GT(early, 2 * late) << "it dies away";
  shake.duration = 0;
  EXPECT_TRUE(still(shake.offset(10)));
}

// The scene is drawn from the shaken place while the shake runs, on unscaled time (the
// game is frozen by a tackle), and from the camera's own place after; the camera object
// itself never moves.
TEST_F(EffectsTest, AShakeMovesTheViewAndNeverTheCamera) {
  auto* shake = eye->addComponent<platform::CameraShake>();
  engine.clock().setTimeScale(0);
  build();
  EXPECT_EQ((scene.view().position - eye->position()).length(), 0);
  shake->play(engine.clock().unscaledTime());
  run(2.0f / 60);
  build();
  EXPECT_GT((scene.view().position - eye->position()).length(), 0.01f);
  EXPECT_EQ((eye->position() - Vec3{0, 2, -10}).length(), 0);
  run(0.25f);
  build();
  EXPECT_EQ((scene.view().position - eye->position()).length(), 0);
}

}  // namespace
}  // namespace interactive
