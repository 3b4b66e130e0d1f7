/*
 * Checks how a pool hands out ready-made copies of a template. The pool list is filled before
 * endBuild, and the copies are made during the build. SpawnFromPool then takes the copy at the
 * front of its tag's ring, activates it if it is off, moves it and puts it at the back;
 * getWholeList shows the ring in its current order. The probe on each copy counts spawns and
 * activations separately, because a copy still in play is spawned again without a new activation.
 */
#include "core/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/IPoolObject.h"

namespace {
using platform::GameObject;
using platform::Quat;
using platform::Vec3;
using testsupport::EventRecorder;

// A pool object that notes its spawns and where it stood when it was activated.
class Pooled : public platform::Behaviour<Pooled>, public IPoolObject {
 public:
  int spawned = 0, enabled = 0;
  // Written inside onEnable, so it keeps the place the copy had before the spawn moved it.
  Vec3 positionWhenEnabled{};
  void onSpawned() override { ++spawned; }
  void onEnable() override {
    ++enabled;
    positionWhenEnabled = gameObject()->position();
  }
};

class Pools : public ::testing::Test {
 protected:
  platform::Engine engine{7};
  EventRecorder rec;
  ObjectPoolManager* pools = nullptr;
  GameObject* templ = nullptr;

  void SetUp() override {
    engine.subscribe(&rec);
    engine.beginBuild();
    pools = engine.createObject("ObjectPool")->addComponent<ObjectPoolManager>();
    templ = engine.createObject("DefenderTemplate");
    templ->tag = "enemy";
    templ->addComponent<Pooled>();
    templ->setActive(false);
    // Three copies, so the fourth spawn in a row comes round to the first one.
    pools->pools.push_back({"enemy", templ, 3});
    engine.endBuild();
    engine.step();
  }
  void TearDown() override { engine.unsubscribe(&rec); }
  GameObject* spawn(Vec3 at) { return pools->SpawnFromPool("enemy", at, Quat::identity()); }
  static Pooled& probe(GameObject* o) { return *o->getComponent<Pooled>(); }
};

TEST_F(Pools, CopiesAreMadeOnceInactiveUnderThePoolInCreationOrder) {
  const auto list = pools->getWholeList("enemy");
  ASSERT_EQ(list.size(), 3u);
  for (GameObject* o : list) {
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), pools->gameObject());
    EXPECT_EQ(o->tag, "enemy");
    EXPECT_EQ(probe(o).enabled, 0);
  }
  // Before the first spawn the list runs in the order of the pool's children, which is the order
  // the copies were made in.
  EXPECT_LT(list[0]->siblingIndex(), list[1]->siblingIndex());
  EXPECT_LT(list[1]->siblingIndex(), list[2]->siblingIndex());
}

TEST_F(Pools, ARingReusesTheOldestCopyInPlay) {
  // Taken before any spawn. Three spawns turn the ring a, b, c once round to a, b, c; the fourth
  // takes a again and leaves b, c, a.
  const auto created = pools->getWholeList("enemy");
  GameObject* a = spawn({1, 0, 0});
  GameObject* b = spawn({2, 0, 0});
  GameObject* c = spawn({3, 0, 0});
  EXPECT_EQ((std::vector<GameObject*>{a, b, c}), created);

  GameObject* again = spawn({4, 0, 0});  // every copy is still in play
  EXPECT_EQ(again, a);
  EXPECT_FLOAT_EQ(a->position().x, 4);
  EXPECT_EQ(probe(a).spawned, 2);
  EXPECT_EQ(probe(a).enabled, 1);  // it never went inactive
  EXPECT_EQ(pools->getWholeList("enemy"), (std::vector<GameObject*>{b, c, a}));
}

TEST_F(Pools, ActivationHappensBeforeTheMove) {
  GameObject* a = spawn({5, 0, 7});
  EXPECT_FLOAT_EQ(probe(a).positionWhenEnabled.x, 0);  // where the copy was made
  a->setActive(false);
  // After its first spawn a stands at the back, behind b and c. These two spawns bring it to the
  // front, so the next one must return it.
  spawn({1, 0, 0});
  spawn({2, 0, 0});
  EXPECT_EQ(spawn({9, 0, 1}), a);  // back from inactive: activated afresh, at its old place
  EXPECT_EQ(probe(a).enabled, 2);
  EXPECT_FLOAT_EQ(probe(a).positionWhenEnabled.x, 5);
  EXPECT_FLOAT_EQ(probe(a).positionWhenEnabled.z, 7);
  EXPECT_FLOAT_EQ(a->position().x, 9);
}

TEST_F(Pools, DisableAllSwitchesOffEveryCopyAndSpawnsBringThemBack) {
  spawn({1, 0, 0});
  spawn({2, 0, 0});
  pools->DisableAll("enemy");
  // Covers the third copy too, which was never spawned.
  for (GameObject* o : pools->getWholeList("enemy")) EXPECT_FALSE(o->activeSelf());
  GameObject* next = spawn({3, 0, 0});
  EXPECT_TRUE(next->activeSelf());
  int active = 0;
  // Each active copy adds 1, so the sum shows that one spawn brings back one copy and not the
  // whole pool.
  for (GameObject* o : pools->getWholeList("enemy")) active += o->activeSelf();
  EXPECT_EQ(active, 1);
}

TEST_F(Pools, AnUnknownTagIsWarnedAboutAndYieldsNothing) {
  rec.events.clear();
  // Differs from the real tag only in its capital letter, so tags are matched by case.
  EXPECT_EQ(pools->SpawnFromPool("Enemy", {}, Quat::identity()), nullptr);
  EXPECT_TRUE(pools->getWholeList("Enemy").empty());
  pools->DisableAll("Enemy");
  // One warning for each of the three calls above: the spawn, the list and DisableAll.
  EXPECT_EQ(rec.count("log", "Pool with tagEnemy does not exist "), 3);
  for (GameObject* o : pools->getWholeList("enemy")) EXPECT_EQ(probe(o).spawned, 0);
}

TEST(PoolContentMistakes, EmptyMissingOrRepeatedPoolsAreReportedAndLeftOut) {
  platform::Engine engine;
  EventRecorder rec;
  engine.subscribe(&rec);
  engine.beginBuild();
  auto* pools = engine.createObject("ObjectPool")->addComponent<ObjectPoolManager>();
  GameObject* templ = engine.createObject("FlashTemplate");
  templ->addComponent<Pooled>();  // left active by mistake
  // Three of the four rows are mistakes: no copies, no template, and a tag used before. The first
  // "gold" row stands, so that pool has 2 copies and not 5 or 7.
  pools->pools = {
      {"flash", templ, 0}, {"ghost", nullptr, 2}, {"gold", templ, 2}, {"gold", templ, 5}};
  engine.endBuild();
  // Stops recording here because the spawns below ask for pools that were left out, and their
  // warnings would raise the count above 3.
  engine.unsubscribe(&rec);

  EXPECT_EQ(pools->SpawnFromPool("flash", {}, Quat::identity()), nullptr);
  EXPECT_EQ(pools->SpawnFromPool("ghost", {}, Quat::identity()), nullptr);
  EXPECT_EQ(pools->getWholeList("gold").size(), 2u);
  EXPECT_FALSE(templ->activeSelf());  // a template never plays
  int warnings = 0;
  for (const auto& e : rec.events) warnings += e.type == "log";
  EXPECT_EQ(warnings, 3);
}

}  // namespace
