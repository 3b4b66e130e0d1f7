#include "run/Flash.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "run/FlashManager.h"
#include "run/PoolEffect.h"

namespace {

// A pool of one flash, alone: shows how a flash's life is counted.
class OneFlash : public ::testing::Test {
 protected:
  platform::Engine engine{5};
  ObjectPoolManager* pools = nullptr;
  platform::GameObject* copy() { return pools->poolDictionary.find("flash")->second.items[0]; }
  void SetUp() override {
    engine.beginBuild();
    pools = engine.createObject("Pool")->addComponent<ObjectPoolManager>();
    platform::GameObject* t = engine.createObject("FlashTemplate");
    t->addComponent<Flash>();
    t->setActive(false);
    pools->pools.push_back({"flash", t, 1});
    engine.endBuild();
    engine.step();
  }
  void runFor(float s) {
    for (int i = 0; i < static_cast<int>(std::lround(s * 60)); ++i) engine.step();
  }
};

TEST_F(OneFlash, LitForFourTenthsOfGameTime) {
  pools->SpawnFromPool("flash", {}, platform::Quat::identity());
  runFor(0.38f);
  EXPECT_TRUE(copy()->activeInHierarchy());
  runFor(0.04f);
  EXPECT_FALSE(copy()->activeInHierarchy());

  // Frozen game time holds a lit flash.
  pools->SpawnFromPool("flash", {}, platform::Quat::identity());
  engine.clock().setTimeScale(0);
  runFor(2);
  EXPECT_TRUE(copy()->activeInHierarchy());
}

// A flash handed out again while lit gets its full life from the new spawn; the old timer
// must not switch the new flash off early.
TEST_F(OneFlash, RespawnWhileLitRestartsItsLife) {
  pools->SpawnFromPool("flash", {}, platform::Quat::identity());
  runFor(0.25f);
  pools->SpawnFromPool("flash", {}, platform::Quat::identity());
  runFor(0.25f);
  EXPECT_TRUE(copy()->activeInHierarchy());
  runFor(0.17f);
  EXPECT_FALSE(copy()->activeInHierarchy());
}

class Stands : public runtest::RunScreen {};

// Ten flashes a second, each uniformly scaled within the range and placed in the rectangle;
// four or five are lit at a time and the pool never hands out a lit one.
TEST_F(Stands, FlashesInTheStands) {
  auto* fm = engine.findComponent<FlashManager>();
  ASSERT_NE(fm, nullptr);
  auto& q = pool("flash");
  ASSERT_GE(q.items.size(), 5u);
  std::size_t spawned = 0, lastHead = q.head;
  for (int f = 0; f < 180; ++f) {
    engine.step();
    if (q.head != lastHead) ++spawned, lastHead = q.head;
    int lit = 0;
    for (platform::GameObject* o : q.items) {
      if (!o->activeInHierarchy()) continue;
      ++lit;
      const platform::Vec3 s = o->localScale, p = o->position();
      EXPECT_EQ(s.x, s.y);
      EXPECT_EQ(s.y, s.z);
      EXPECT_GE(s.x, fm->minScale);
      EXPECT_LE(s.x, fm->maxScale);
      EXPECT_GE(p.x, fm->xMinLimit);
      EXPECT_LE(p.x, fm->xMaxLimit);
      EXPECT_GE(p.y, fm->yMinLimit);
      EXPECT_LE(p.y, fm->yMaxLimit);
      EXPECT_FLOAT_EQ(p.z, fm->zLocation);
    }
    if (f > 60) {
      EXPECT_GE(lit, 4);
      EXPECT_LT(lit, static_cast<int>(q.items.size()));
    }
  }
  EXPECT_GE(spawned, 25u);
}

// A pooled effect restarts its own particle effect on every spawn, also while still playing.
TEST_F(Stands, PoolEffectRestartsItsOwnParticles) {
  auto& q = pool("collisionPuff");
  platform::GameObject* o =
      ObjectPoolManager::Instance(engine)->SpawnFromPool("collisionPuff", {0, 0, 5}, {});
  auto* effect = o->getComponent<PoolEffect>();
  ASSERT_EQ(effect->particleSystem, o->getComponent<platform::ParticleSystem>());
  EXPECT_TRUE(effect->particleSystem->isPlaying(now()));
  EXPECT_FLOAT_EQ(effect->particleSystem->startTime, now());

  runFor(0.2f);
  ASSERT_TRUE(effect->particleSystem->isPlaying(now()));
  for (std::size_t i = 0; i < q.items.size(); ++i)
    ObjectPoolManager::Instance(engine)->SpawnFromPool("collisionPuff", {0, 0, 5}, {});
  EXPECT_FLOAT_EQ(effect->particleSystem->startTime, now());

  for (const char* tag : {"FireWorks1", "FireWorks2"}) {
    platform::GameObject* fw =
        ObjectPoolManager::Instance(engine)->SpawnFromPool(tag, {0, 6, 20}, {});
    ASSERT_NE(fw, nullptr) << tag;
    EXPECT_TRUE(fw->getComponent<PoolEffect>()->particleSystem->isPlaying(now())) << tag;
  }
}

}  // namespace
