// The scene's draw lists, worked out without GL: which camera sees the frame, how objects
// group into instanced batches (and which may skip their back faces), the order batches
// draw in, the blob shadows and the stands' spectators laid out from data, and the effects
// that are simulated from data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
  // The one batch drawn with `picture`; fails the test when there is not exactly one.
  const MeshBatch& batchOf(const char* picture) const {
    const MeshBatch* found = nullptr;
    int count = 0;
    for (const MeshBatch& b : scene.batches())
      if (textures.ids.count(picture) && b.texture.id == textures.ids.at(picture) &&
          !b.instances.empty())
        found = &b, ++count;
    EXPECT_EQ(count, 1) << picture;
    static const MeshBatch none{};
    return found ? *found : none;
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

TEST_F(SceneBatchTest, AClearedTrailStartsAgainFromWhereTheBallIs) {
  GameObject* ball = engine.createObject("ball");
  auto* trail = ball->addComponent<platform::Trail>();
  trail->time = 0.1f;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      ball->setPosition(ball->position() + Vec3{0, 0, 1});
      build();
      engine.step();
    }
  };
  run(10);
  ASSERT_FALSE(scene.effects().empty());
  trail->clear();
  run(1);
  EXPECT_TRUE(scene.effects().empty());  // only the newest point is left
  // One clear empties the trail once, not on every frame after it.
  run(3);
  EXPECT_EQ(scene.effects().size(), 3u * 6);  // four points since the clear
  trail->clear();
  run(1);
  EXPECT_TRUE(scene.effects().empty());
}

// Shadows: flat on the ground right under their object, wider and fainter the higher it
// is, none above the fade height; all in one alpha batch of the "shadow" picture.
TEST_F(SceneBatchTest, BlobShadowsLieUnderTheirObjectsAndFadeAsTheyRise) {
  struct Case {
    float height;  // above the ground
    bool shown;
  };
  const Case cases[] = {{0, true},    {0.8f, true},  {1.6f, true},
                        {2.4f, true}, {3.0f, false}, {7, false}};
  constexpr float kGround = 0.01f;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    GameObject* o = engine.createObject("figure");
    o->setPosition({float(i) * 2, kGround + cases[i].height, 5});
    auto* s = o->addComponent<platform::BlobShadow>();
    s->groundY = kGround;
    s->fadeHeight = 3;
    s->radius = 0.5f;
  }
  build();
  const MeshBatch& b = batchOf("shadow");
  EXPECT_EQ(b.mesh, MeshKind::Plane);
  EXPECT_EQ(b.blend, BlendMode::Alpha);
  ASSERT_EQ(b.instances.size(), 4u);
  for (std::size_t i = 0; i < b.instances.size(); ++i) {
    const Instance& in = b.instances[i];
    EXPECT_FLOAT_EQ(in.px, float(i) * 2);
    EXPECT_FLOAT_EQ(in.py, kGround);
    EXPECT_FLOAT_EQ(in.pz, 5);
    EXPECT_FLOAT_EQ(in.sx, in.sz);  // round
    if (i == 0) {
      EXPECT_FLOAT_EQ(in.sx, 1);  // twice the radius on the ground
      continue;
    }
    EXPECT_GT(in.sx, b.instances[i - 1].sx) << cases[i].height;
    EXPECT_LT(in.a, b.instances[i - 1].a) << cases[i].height;
  }
}

// A long shape (the goal) casts a long shadow along its facing; its lean does not turn it.
TEST_F(SceneBatchTest, ALongShadowFollowsItsObjectsHeadingOnly) {
  GameObject* goal = engine.createObject("goal");
  goal->setEulerAngles({25, 90, 10});
  auto* s = goal->addComponent<platform::BlobShadow>();
  s->radius = 0.5f;
  s->length = 4;
  build();
  const Instance& in = batchOf("shadow").instances.at(0);
  EXPECT_GT(in.sz, 4);
  EXPECT_FLOAT_EQ(in.sx, 1);
  const platform::Quat q{in.qx, in.qy, in.qz, in.qw};
  const Vec3 along = q.rotate({0, 0, 1});
  EXPECT_NEAR(along.x, 1, 1e-5f);  // turned to the goal's heading, still flat
  EXPECT_NEAR(along.y, 0, 1e-5f);
}

struct SpectatorsTest : SceneBatchTest {
  platform::Spectators* stand = [this] {
    GameObject* o = engine.createObject("stand");
    o->setPosition({0, 1, 30});
    auto* c = o->addComponent<platform::Spectators>();
    c->rows = 4, c->seats = 60, c->width = 60;
    // Pure colours, told apart after the renderer's shading.
    c->colours[0] = {1, 0, 0, 1}, c->colours[1] = {0, 1, 0, 1};
    c->colours[2] = {0, 0, 1, 1}, c->colours[3] = {1, 1, 1, 1};
    return c;
  }();
  std::vector<Instance> seats() {
    build();
    return batchOf("fan").instances;
  }
};

bool sameLayout(const std::vector<Instance>& a, const std::vector<Instance>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto& x, auto& y) {
           return x.px == y.px && x.py == y.py && x.pz == y.pz && x.r == y.r && x.g == y.g &&
                  x.b == y.b;
         });
}

// Each spectator is a shirt and a head, all in one opaque batch; a few seats are empty.
// Shirts take the given colours, the first two (the home side's) most.
TEST_F(SpectatorsTest, EverySeatIsOneBatchOfShirtsAndHeadsInTheHomeColoursMostly) {
  const std::vector<Instance> all = seats();
  const MeshBatch& b = batchOf("fan");
  EXPECT_EQ(b.mesh, MeshKind::Quad);
  EXPECT_EQ(b.blend, BlendMode::Opaque);
  const std::size_t full = 2u * std::size_t(stand->rows * stand->seats);
  ASSERT_EQ(all.size() % 2, 0u);
  EXPECT_LE(all.size(), full);
  EXPECT_GE(all.size(), full * 9 / 10);
  int shirts[4] = {};
  for (std::size_t i = 0; i < all.size(); i += 2) {
    const Instance &shirt = all[i], &head = all[i + 1];
    EXPECT_EQ(shirt.vo, 0);  // the picture's lower half, the head above it
    EXPECT_EQ(head.vo, 0.5f);
    EXPECT_GT(head.py, shirt.py);
    const bool r = shirt.r > 0, g = shirt.g > 0, bl = shirt.b > 0;
    const int colour = r && g && bl ? 3 : r ? 0 : g ? 1 : bl ? 2 : -1;
    ASSERT_GE(colour, 0);
    ++shirts[colour];
  }
  const int total = shirts[0] + shirts[1] + shirts[2] + shirts[3];
  EXPECT_GT(shirts[0] + shirts[1], total * 6 / 10);
  EXPECT_GT(shirts[0], shirts[2]);
  EXPECT_GT(shirts[0], shirts[3]);
  for (int n : shirts) EXPECT_GT(n, 0);
  // The rows climb away from the pitch's middle.
  EXPECT_LT(all.front().pz, all.back().pz);
  EXPECT_LT(all.front().py, all.back().py);
}

TEST_F(SpectatorsTest, TheSameSeedSeatsTheSameCrowd) {
  const std::vector<Instance> first = seats();
  EXPECT_TRUE(sameLayout(seats(), first));
  stand->seed = 8;
  EXPECT_FALSE(sameLayout(seats(), first));
}

// The wave lifts the spectators near its crest, which crosses the stand from the left
// after it starts; before that, and away from the crest, nobody moves for it.
TEST_F(SpectatorsTest, TheWaveLiftsRowsNearItsCrestOnlyOnceItHasStarted) {
  for (int i = 0; i < 60; ++i) engine.step();
  const float now = engine.clock().time();
  const std::vector<Instance> still = seats();
  stand->waveStart = now + 0.5f;
  EXPECT_TRUE(sameLayout(seats(), still));
  stand->waveStart = now - 0.5f;  // the crest is a fifth of the way across
  const std::vector<Instance> waving = seats();
  ASSERT_EQ(waving.size(), still.size());
  const float crest = -stand->width / 2 + stand->width * 0.2f;
  float liftAtCrest = 0, liftFarAway = 0;
  for (std::size_t i = 0; i < still.size(); ++i) {
    const float lift = waving[i].py - still[i].py, x = still[i].px;
    EXPECT_EQ(waving[i].px, x);
    if (std::abs(x - crest) < 2) liftAtCrest = std::max(liftAtCrest, lift);
    if (std::abs(x - crest) > 25) liftFarAway = std::max(liftFarAway, lift);
  }
  EXPECT_GT(liftAtCrest, 0.5f);
  EXPECT_LT(liftFarAway, 0.01f);
}

}  // namespace
}  // namespace interactive
