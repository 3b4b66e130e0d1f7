// The scene's draw lists, worked out without GL: which camera sees the frame, how objects
// group into instanced batches (and which may skip their back faces), the order batches
// draw in, and the effects that are simulated from data.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "backends/interactive/SceneBatch.h"
#include "content/Kit.h"

namespace interactive {
namespace {

using platform::BlendMode;
using platform::GameObject;
using platform::MeshKind;
using platform::Vec3;

struct CountingTextures : TextureSource {
  std::map<std::string, unsigned> ids;
  int lookups = 0;
  SceneTexture texture(const std::string& picture) override {
    ++lookups;
    auto [it, fresh] = ids.try_emplace(picture, unsigned(ids.size() + 1));
    return {it->second, picture == "net"};
  }
};

struct SceneBatchTest : testing::Test {
  platform::Engine engine;
  CountingTextures textures;
  SceneBatch scene;
  platform::Camera* camera = addCamera(0);

  platform::Camera* addCamera(int priority) {
    GameObject* o = engine.createObject("camera");
    o->setPosition({0, 2, -10});
    auto* c = o->addComponent<platform::Camera>();
    c->priority = priority;
    return c;
  }
  GameObject* root = engine.createObject("scene");
  platform::MeshRenderer* add(MeshKind mesh, const char* picture,
                              BlendMode blend = BlendMode::Opaque, Vec3 scale = {1, 1, 1}) {
    auto* r = content::kit::mesh(root, "thing", mesh, {}, scale, {}, picture)
                  ->getComponent<platform::MeshRenderer>();
    r->material.blend = blend;
    return r;
  }
  void build(const GameObject* canvas = nullptr) {
    scene.build(engine, *scene.activeCamera(engine), ScreenFit{}, canvas, textures);
  }
  std::size_t drawn() const {
    std::size_t n = 0;
    for (const MeshBatch& b : scene.batches()) n += b.instances.size();
    return n;
  }
};

TEST_F(SceneBatchTest, TheActiveCameraWithTheHighestPriorityWins) {
  EXPECT_EQ(scene.activeCamera(engine), camera);
  platform::Camera* high = addCamera(5);
  addCamera(3);
  EXPECT_EQ(scene.activeCamera(engine), high);
  high->gameObject()->setActive(false);
  EXPECT_NE(scene.activeCamera(engine), high);
  for (const auto& o : engine.objects())
    if (auto* c = o->getComponent<platform::Camera>()) c->enabled = false;
  EXPECT_EQ(scene.activeCamera(engine), nullptr);
}

TEST_F(SceneBatchTest, ObjectsGroupByPictureMeshAndBlendAndOnlyClosedOpaqueOnesCull) {
  struct Case {
    MeshKind mesh;
    const char* picture;
    BlendMode blend;
    Vec3 scale;
    bool cull;
  };
  const Case cases[] = {
      {MeshKind::Box, "kit/0", BlendMode::Opaque, {1, 2, 1}, true},
      {MeshKind::Box, "kit/0", BlendMode::Opaque, {1, 1, 1}, true},  // joins the one above
      {MeshKind::Box, "kit/1", BlendMode::Opaque, {1, 1, 1}, true},
      {MeshKind::Box, "kit/0", BlendMode::Opaque, {-1, 1, 1}, false},  // mirrored: inside out
      {MeshKind::Sphere, "ball", BlendMode::Opaque, {1, 1, 1}, true},
      {MeshKind::Sphere, "ball", BlendMode::Alpha, {1, 1, 1}, false},
      {MeshKind::Cylinder, "", BlendMode::Additive, {1, 1, 1}, false},
      {MeshKind::Plane, "pitch", BlendMode::Opaque, {1, 1, 1}, false},  // open: seen from below too
      {MeshKind::Quad, "net", BlendMode::Opaque, {1, 1, 1}, false},
  };
  for (const Case& c : cases) add(c.mesh, c.picture, c.blend, c.scale);
  build();
  ASSERT_EQ(scene.batches().size(), std::size(cases) - 1);
  for (const Case& c : cases) {
    const unsigned id = textures.ids.at(c.picture);
    int found = 0;
    for (const MeshBatch& b : scene.batches())
      if (b.texture.id == id && b.mesh == c.mesh && b.blend == c.blend && b.cull == c.cull) ++found;
    EXPECT_EQ(found, 1) << int(c.mesh) << " " << c.picture;
  }
  for (const MeshBatch& b : scene.batches()) {
    EXPECT_EQ(b.texture.holes, b.mesh == MeshKind::Quad);
    EXPECT_EQ(b.instances.size(), b.texture.id == textures.ids.at("kit/0") && b.cull ? 2u : 1u);
  }
}

TEST_F(SceneBatchTest, SmallThingsDrawBeforeTheBigBackgroundsBehindThem) {
  add(MeshKind::Plane, "pitch", BlendMode::Opaque, {60, 1, 200});
  add(MeshKind::Quad, "stands", BlendMode::Opaque, {80, 20, 1});
  add(MeshKind::Box, "kit/0", BlendMode::Opaque, {0.4f, 1.8f, 0.3f});
  add(MeshKind::Sphere, "ball", BlendMode::Opaque, {0.07f, 0.07f, 0.07f});
  build();
  std::vector<float> extents;
  for (const MeshBatch& b : scene.batches()) extents.push_back(b.extent);
  EXPECT_EQ(extents, (std::vector<float>{0.07f, 1.8f, 80, 200}));
}

TEST_F(SceneBatchTest, OnlyWhatIsActiveVisibleAndNotTheCanvasIsDrawn) {
  platform::MeshRenderer* shown = add(MeshKind::Box, "");
  add(MeshKind::Box, "")->visible = false;
  add(MeshKind::Box, "")->enabled = false;
  add(MeshKind::Box, "")->gameObject()->setActive(false);
  const GameObject* canvas = add(MeshKind::Quad, "")->gameObject();
  build(canvas);
  EXPECT_EQ(drawn(), 1u);
  // Built again, the frame holds the same instances, not twice as many.
  build(canvas);
  EXPECT_EQ(drawn(), 1u);
  // A picture is looked up once, and again only when it changes.
  const int lookups = textures.lookups;
  build(canvas);
  EXPECT_EQ(textures.lookups, lookups);
  shown->material.mainTexture = "kit/3";
  build(canvas);
  EXPECT_EQ(textures.lookups, lookups + 1);
  EXPECT_EQ(scene.batches().back().instances.size() + scene.batches().front().instances.size(), 1u);
}

struct NetFixture : SceneBatchTest {
  platform::GoalNet* net = engine.createObject("net")->addComponent<platform::GoalNet>();
  const Vec3 hitAt{0.8f, 1.3f, 1.2f};  // on the back, towards the left post
  std::vector<Vertex> drawnNet() {
    build();
    return scene.nets().vertices;
  }
  void stepFor(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) engine.step();
  }
  static bool same(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const Vertex& x, const Vertex& y) {
             return x.x == y.x && x.y == y.y && x.z == y.z && x.u == y.u && x.v == y.v &&
                    x.a == y.a;
           });
  }
};

TEST_F(NetFixture, AHitBulgesTheBackOutRoundItAndTheNetSettlesFlat) {
  const std::vector<Vertex> flat = drawnNet();
  ASSERT_EQ(flat.size(), 4u * 6);  // back, sides and roof, one quad each
  net->hit(hitAt, engine.clock().time(), 1);
  stepFor(0.1f);
  const std::vector<Vertex> bulged = drawnNet();
  const Vertex deepest = *std::max_element(
      bulged.begin(), bulged.end(), [](const Vertex& a, const Vertex& b) { return a.z < b.z; });
  EXPECT_GT(deepest.z, net->size.z + 0.6f * net->give);  // out of the goal's back
  EXPECT_NEAR(deepest.x, hitAt.x, 0.2f);
  EXPECT_NEAR(deepest.y, hitAt.y, 0.2f);
  float farthestPush = 0;
  for (const Vertex& v : bulged) {
    if (v.z > net->size.z - 1e-4f && v.x < -1.0f)
      farthestPush = std::max(farthestPush, v.z - net->size.z);
    // Tied at the frame: nothing leaves the goal's outline on the ground or at the front.
    EXPECT_GE(v.y, 0.0f);
    EXPECT_GE(v.z, 0.0f);
  }
  EXPECT_LT(farthestPush, 0.05f);  // the far half of the back has not moved yet
  // The wave reaches the nearer side, which bulges out a little.
  stepFor(0.25f);
  float sideOut = 0;
  for (const Vertex& v : drawnNet()) sideOut = std::max(sideOut, v.x - net->size.x / 2);
  EXPECT_GT(sideOut, 0.03f);
  stepFor(net->settleTime);
  EXPECT_TRUE(same(drawnNet(), flat));
}

TEST_F(NetFixture, NothingMovesWithoutAHitBeforeItOrWhileTimeStands) {
  const std::vector<Vertex> flat = drawnNet();
  stepFor(0.5f);
  EXPECT_TRUE(same(drawnNet(), flat)) << "never hit";
  net->hit(hitAt, engine.clock().time() + 0.2f, 1);
  stepFor(0.1f);
  EXPECT_TRUE(same(drawnNet(), flat)) << "hit still to come";
  stepFor(0.2f);
  const std::vector<Vertex> moving = drawnNet();
  EXPECT_FALSE(same(moving, flat));
  engine.clock().setTimeScale(0);  // frozen game: dt is 0
  stepFor(0.2f);
  EXPECT_TRUE(same(drawnNet(), moving)) << "frozen";
  net->hit(hitAt, engine.clock().time(), 0);
  EXPECT_TRUE(same(drawnNet(), flat)) << "no strength";
}

TEST_F(SceneBatchTest, ParticlesLookTheSameEachTimeAndStopAtTheirEnd) {
  GameObject* o = engine.createObject("puff");
  auto* ps = o->addComponent<platform::ParticleSystem>();
  ps->burstCount = 12;
  ps->duration = 0.5f;
  ps->seed = 42;
  ps->play(engine.clock().time());
  for (int i = 0; i < 6; ++i) engine.step();
  build();
  const std::vector<Vertex> first = scene.effects();
  ASSERT_EQ(first.size(), 12u * 6);
  build();
  ASSERT_EQ(scene.effects().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(scene.effects()[i].x, first[i].x);
  for (int i = 0; i < 30; ++i) engine.step();
  build();
  EXPECT_TRUE(scene.effects().empty());
}

TEST_F(SceneBatchTest, ATrailKeepsOnlyItsLastSecondsAndFadesTowardsItsTail) {
  GameObject* ball = engine.createObject("ball");
  auto* trail = ball->addComponent<platform::Trail>();
  trail->time = 0.1f;  // six frames
  for (int i = 0; i < 20; ++i) {
    ball->setPosition({0, 0, float(i)});
    build();
    engine.step();
  }
  const auto& v = scene.effects();
  ASSERT_EQ(v.size() % 6, 0u);
  EXPECT_GE(v.size() / 6, 4u);
  EXPECT_LE(v.size() / 6, 6u);
  EXPECT_GT(v.back().a, v.front().a);  // the newest end is the most opaque
  trail->emitting = false;
  for (int i = 0; i < 10; ++i) build(), engine.step();
  EXPECT_TRUE(scene.effects().empty());
}

}  // namespace
}  // namespace interactive
