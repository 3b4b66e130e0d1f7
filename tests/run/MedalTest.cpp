#include "run/Medal.h"

#include <gtest/gtest.h>

#include <climits>

#include "RunFixture.h"
#include "run/MedalSpawnner.h"
#include "run/MovingObject.h"

namespace {
using runtest::Mode;

class Medals : public runtest::RunScreen {
 protected:
  MedalSpawnner* spawner = nullptr;
  void SetUp() override {
    RunScreen::SetUp();
    noDefenders();
    spawner = MedalSpawnner::Instance(engine);
  }
  std::size_t head(const char* tag) { return pool(tag).head; }
  Medal* spawnMedal(const char* tag) {
    return ObjectPoolManager::Instance(engine)
        ->SpawnFromPool(tag, {0, 0.7f, 20}, platform::Quat::identity())
        ->getComponent<Medal>();
  }
  int wallet(MedalType t) {
    auto* c = CentralModeManager::Instance(engine);
    return t == MedalType::GOLD     ? c->GoldMedals()
           : t == MedalType::SILVER ? c->SilverMedals()
                                    : c->BronzeMedals();
  }
};

// One attempt gives at most one medal: none 1/4, bronze 9/16, silver 3/20, gold 3/80, always at
// the height 0.7 over one of the lanes' spawn points.
TEST_F(Medals, SpawnOddsAndHeight) {
  constexpr int kAttempts = 8000;
  int counts[3] = {0, 0, 0};  // gold, silver, bronze
  const char* tags[3] = {"gold", "silver", "bronze"};
  for (int i = 0; i < kAttempts; ++i) {
    std::size_t before[3];
    for (int k = 0; k < 3; ++k) before[k] = head(tags[k]);
    spawner->medalSpawnLoop();
    int got = 0;
    for (int k = 0; k < 3; ++k) {
      if (head(tags[k]) == before[k]) continue;
      ++got, ++counts[k];
      const platform::Vec3 p = latest(tags[k])->position();
      EXPECT_FLOAT_EQ(p.y, 0.7f);
      bool onALane = false;
      for (auto* point : spawner->SpawnPoints)
        onALane |= std::abs(point->position().x - p.x) < 1e-5f &&
                   std::abs(point->position().z - p.z) < 1e-5f;
      EXPECT_TRUE(onALane);
    }
    EXPECT_LE(got, 1);
  }
  const float n = kAttempts;
  EXPECT_NEAR((counts[0] + counts[1] + counts[2]) / n, 0.75f, 0.02f);
  EXPECT_NEAR(counts[0] / n, 3 / 80.0f, 0.01f);
  EXPECT_NEAR(counts[1] / n, 3 / 20.0f, 0.015f);
  EXPECT_NEAR(counts[2] / n, 9 / 16.0f, 0.02f);
}

struct Pickup {
  const char* tag;
  MedalType type;
};

class PickupByType : public Medals, public ::testing::WithParamInterface<Pickup> {};

// Running into a medal raises exactly its own count by one, hides it at once and plays the
// pickup sound; the copy comes back from the pool reset.
TEST_P(PickupByType, CreditsOneCount) {
  const Pickup p = GetParam();
  Medal* m = spawnMedal(p.tag);
  ASSERT_EQ(m->type, p.type);
  int before[3];
  for (int k = 0; k < 3; ++k) before[k] = wallet(static_cast<MedalType>(k));
  recorder.events.clear();

  m->onTriggerEnter(playerBody());
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(wallet(static_cast<MedalType>(k)), before[k] + (k == static_cast<int>(p.type)))
        << toString(static_cast<MedalType>(k));
  EXPECT_FALSE(m->gameObject()->activeInHierarchy());
  EXPECT_EQ(recorder.count("sound", "pickUpSound"), 1);
  EXPECT_EQ(recorder.count("pref", p.tag), 1);

  // Back in the ring: after a lap of the pool the same copy is handed out again, reset.
  auto* motion = m->gameObject()->getComponent<MovingObject>();
  motion->localSpeed = -1;
  m->gameObject()->localScale = {3, 3, 3};
  for (std::size_t i = 0; i < pool(p.tag).items.size(); ++i) spawnMedal(p.tag);
  EXPECT_EQ(latest(p.tag), m->gameObject());
  EXPECT_TRUE(m->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(motion->localSpeed, motion->startSpeed);
  EXPECT_FLOAT_EQ(m->gameObject()->localScale.x, motion->startScale.x);
}

INSTANTIATE_TEST_SUITE_P(Types, PickupByType,
                         ::testing::Values(Pickup{"gold", MedalType::GOLD},
                                           Pickup{"silver", MedalType::SILVER},
                                           Pickup{"bronze", MedalType::BRONZE}));

// A count already at the top of the range (an edited save) is not wrapped round to a negative
// wallet by one more pickup.
TEST_F(Medals, FullCountStaysFull) {
  for (const char* tag : {"gold", "silver", "bronze"}) {
    engine.prefs().setInt(tag, INT_MAX);
    spawnMedal(tag)->onTriggerEnter(playerBody());
    EXPECT_EQ(engine.prefs().getInt(tag), INT_MAX) << tag;
  }
}

// A medal that passes the player is swept away without a count or a sound; other bodies are
// ignored.
TEST_F(Medals, SweepZoneAndOtherBodies) {
  Medal* m = spawnMedal("bronze");
  const int bronze = wallet(MedalType::BRONZE);
  recorder.events.clear();
  m->onTriggerEnter(volumeNamed("DiveSpot"));
  EXPECT_TRUE(m->gameObject()->activeInHierarchy());
  m->onTriggerEnter(volumeNamed("EnemyDestroyer"));
  EXPECT_FALSE(m->gameObject()->activeInHierarchy());
  EXPECT_EQ(wallet(MedalType::BRONZE), bronze);
  EXPECT_EQ(recorder.count("sound"), 0);
}

// In play: a medal in the player's lane comes down with the ground and is collected.
TEST_F(Medals, CollectedInPlay) {
  setMode(Mode::Run);
  spawner->StopSpawningMedals();
  const int bronze = wallet(MedalType::BRONZE);
  const platform::Vec3 p = spawner->SpawnPoints[1]->position();
  platform::GameObject* o = ObjectPoolManager::Instance(engine)->SpawnFromPool(
      "bronze", {p.x, 0.7f, p.z}, platform::Quat::identity());
  for (int f = 0; f < 60 * 8 && o->activeInHierarchy(); ++f) engine.step();
  EXPECT_FALSE(o->activeInHierarchy());
  EXPECT_EQ(wallet(MedalType::BRONZE), bronze + 1);
}

// Stopped spawning stays stopped until the next start; the loop waits 1 s, then 1.7 s.
TEST_F(Medals, StartAndStop) {
  spawner->StartSpawnningMedals();
  spawner->StopSpawningMedals();
  const std::size_t heads = head("gold") + head("silver") + head("bronze");
  runFor(10);
  EXPECT_EQ(head("gold") + head("silver") + head("bronze"), heads);

  spawner->StartSpawnningMedals();
  EXPECT_EQ(engine.scheduler().pendingCount(spawner, "medalSpawnLoop"), 1);
  runFor(0.95f);
  EXPECT_TRUE(spawner->isInvoking("medalSpawnLoop"));
}

// The spin follows game time: 200 degrees a second, none while frozen.
TEST_F(Medals, SpinFollowsGameTime) {
  Medal* m = spawnMedal("silver");
  engine.clock().setTimeScale(0);
  const platform::Quat held = m->gameObject()->localRotation;
  frames(30);
  EXPECT_FLOAT_EQ(m->gameObject()->localRotation.y, held.y);
  engine.clock().setTimeScale(1);
  runFor(0.25f);
  EXPECT_NEAR(m->gameObject()->localRotation.toEuler().y, 50.0f, 1.0f);
}

}  // namespace
