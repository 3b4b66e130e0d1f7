// Fireworks on a small screen of their own: the two pools with counting templates and the
// launcher, so every burst can be counted and timed.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/IPoolObject.h"
#include "core/ObjectPoolManager.h"
#include "platform/Engine.h"
#include "presentation/CrackerManager.h"

namespace {

// Each pooled firework adds a Launch record to the fixture's list when its onSpawned runs, and the
// tests check the number, spacing and position of those records. A test calls build first, since
// it creates the engine, the pools and the launcher, then Play, then runOut to let the burst
// finish in game time.
struct Launch {
  std::string tag;
  platform::Vec3 position;
  float time;
};
// Links the components, which the engine creates, to the running test's list; null means nothing
// is recorded.
std::vector<Launch>* launches = nullptr;

class CountedFirework : public platform::Behaviour<CountedFirework>, public IPoolObject {
 public:
  void onSpawned() override {
    if (launches)
      launches->push_back({gameObject()->tag, gameObject()->position(), engine().clock().time()});
  }
};

class CrackerManagerTest : public ::testing::Test {
 protected:
  static constexpr platform::Vec3 kLauncher{1, 6, 20};

  std::vector<Launch> seen;
  std::unique_ptr<platform::Engine> engine;
  CrackerManager* cracker = nullptr;
  platform::AudioPlayer* source = nullptr;
  const platform::AudioClip clip{"fireworks", 4.0f};

  // Can be called repeatedly in one test: the records are emptied, and replacing the engine makes
  // pointers from the previous build invalid.
  void build(std::uint64_t seed) {
    seen.clear();
    launches = &seen;
    cracker = nullptr;
    engine = std::make_unique<platform::Engine>(seed);
    engine->beginBuild();
    platform::GameObject* root = engine->createObject("Root");
    auto* pools = engine->createObject("Pools", root)->addComponent<ObjectPoolManager>();
    for (const char* tag : {"FireWorks1", "FireWorks2"}) {
      platform::GameObject* t = engine->createObject(tag, root);
      t->tag = tag;
      t->addComponent<CountedFirework>();
      t->setActive(false);
      pools->pools.push_back({tag, t, 8});
    }
    platform::GameObject* launcher = engine->createObject("Crackers", root);
    launcher->localPosition = kLauncher;
    source = launcher->addComponent<platform::AudioPlayer>();
    source->clip = &clip;
    cracker = launcher->addComponent<CrackerManager>();
    cracker->source = source;
    engine->endBuild();
    engine->step();
  }
  void TearDown() override {
    // Cleared before the engine goes, so nothing can record into the fixture's list during
    // teardown.
    launches = nullptr;
    engine.reset();
  }
  // Runs until no burst is left; returns the game time it took.
  float runOut(float limit = 10) {
    const float start = engine->clock().time();
    // The limit counts game time, so the time scale must be above zero here or the loop would not
    // end.
    while (engine->routines().running() > 0 && engine->clock().time() - start < limit)
      engine->step();
    return engine->clock().time() - start;
  }
};

TEST_F(CrackerManagerTest, BurstStaysWithinItsCountDurationAndArea) {
  bool tags[2] = {};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    build(seed);
    cracker->Play(true);
    ASSERT_EQ(seen.size(), 1u) << "the first firework goes off at once";
    const float took = runOut();
    // The bounds follow from the 4 s clip and gaps of 0.2 to 0.5 s, with the first launch at 0: 4
    // / 0.5 = 8 and 4 / 0.2 = 20.
    EXPECT_GE(seen.size(), 8u) << seed;
    EXPECT_LE(seen.size(), 20u) << seed;
    EXPECT_GE(took, 4.0f - 1e-3f) << seed;
    // A last wait of up to 0.5 s can begin just before 4 s; two frames are allowed on top.
    EXPECT_LE(took, 4.5f + 2.0f / 60) << seed;
    for (const Launch& l : seen) {
      EXPECT_LE(std::abs(l.position.x - kLauncher.x), 2.8f + 1e-4f);
      EXPECT_LE(std::abs(l.position.y - kLauncher.y), 1.8f + 1e-4f);
      EXPECT_FLOAT_EQ(l.position.z, kLauncher.z);
      // The comparison is the index: false marks slot 0, true slot 1.
      tags[l.tag == "FireWorks2"] = true;
    }
    for (std::size_t i = 1; i < seen.size(); ++i) {
      const float gap = seen[i].time - seen[i - 1].time;
      EXPECT_GE(gap, 0.2f - 1.0f / 60) << seed;
      EXPECT_LE(gap, 0.5f + 1.0f / 60) << seed;
    }
  }
  EXPECT_TRUE(tags[0] && tags[1]) << "both pools are used";
}

TEST_F(CrackerManagerTest, PlayFalseDoesNothingAndTwoPlaysOverlap) {
  build(3);
  const unsigned serial = source->serial;
  cracker->Play(false);
  EXPECT_EQ(engine->routines().running(), 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(source->serial, serial);

  cracker->Play(true);
  engine->step();
  cracker->Play(true);
  EXPECT_EQ(engine->routines().running(), 2);
  EXPECT_EQ(source->serial, serial + 2) << "the sound restarts with the second burst";
  // One frame is shorter than the smallest gap, so these are the two immediate launches.
  EXPECT_EQ(seen.size(), 2u);
  runOut();
  EXPECT_GE(seen.size(), 16u);
}

TEST_F(CrackerManagerTest, FrozenGameHoldsABurst) {
  build(5);
  cracker->Play(true);
  engine->clock().setTimeScale(0);
  // At 60 steps a second this is 5 s, longer than a whole burst.
  for (int i = 0; i < 300; ++i) engine->step();
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(engine->routines().running(), 1);
  engine->clock().setTimeScale(1);
  runOut();
  EXPECT_GE(seen.size(), 8u);
}

}  // namespace
