#include "run/EnemyManager.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "goalkeeping/GoalManager.h"
#include "run/Enemy.h"
#include "run/MedalSpawnner.h"
#include "run/MovingObject.h"
#include "run/PlayerCollision.h"

namespace {
using runtest::Mode;

class Spawner : public runtest::RunScreen {
 protected:
  EnemyManager* spawner = nullptr;
  void SetUp() override {
    RunScreen::SetUp();
    spawner = EnemyManager::Instance(engine);
  }
  // Copies handed out by the beat just run (0, 1 or 2), oldest first.
  std::vector<Enemy*> beat() {
    auto& q = pool("enemy");
    const std::size_t before = q.head;
    spawner->SpawnEnemy();
    const std::size_t n = (q.head + q.items.size() - before) % q.items.size();
    std::vector<Enemy*> out;
    for (std::size_t i = 0; i < n; ++i)
      out.push_back(q.items[(before + i) % q.items.size()]->getComponent<Enemy>());
    return out;
  }
};

// The first beat of the game is the centre lane; then right, left, repeating, and a new run
// does not reset the cycle.
TEST_F(Spawner, LaneCycleCarriesOverRuns) {
  difficulty(3);
  std::vector<int> lanes;
  for (int i = 0; i < 4; ++i) {
    beat();
    lanes.push_back(spawner->lainIndex);
  }
  EXPECT_EQ(lanes, (std::vector<int>{1, 2, 0, 1}));
  setMode(Mode::Run);
  spawner->StopSpawningEnemySoldiers();
  beat();
  EXPECT_EQ(spawner->lainIndex, 2);

  // Every single defender stands at its lane's spawn point and knows its lane.
  for (int i = 0; i < 30; ++i)
    for (Enemy* e : beat()) {
      const int point = e->enemyPos == TrackPos::left ? 0 : e->enemyPos == TrackPos::center ? 1 : 2;
      EXPECT_TRUE(
          approxEqual(e->gameObject()->position(), spawner->SpawnPoints[point]->position()));
      if (!e->spawnedDouble) {
        EXPECT_EQ(e->enemyPos, spawner->returnLane(spawner->lainIndex));
      }
    }
}

struct Odds {
  int level;
  float spawnRate, pairRate;
};

class SpawnOdds : public Spawner, public ::testing::WithParamInterface<Odds> {};

// Spawn chance per beat and pair chance per centre beat by difficulty. A pair is the centre
// defender plus one outer-lane defender spawned just before it, both marked as a pair.
TEST_P(SpawnOdds, ByDifficulty) {
  const Odds o = GetParam();
  difficulty(o.level);
  constexpr int kBeats = 3000;
  int spawning = 0, centreBeats = 0, pairs = 0;
  for (int i = 0; i < kBeats; ++i) {
    const std::vector<Enemy*> got = beat();
    if (!got.empty()) ++spawning;
    if (spawner->lainIndex == 1) ++centreBeats;
    if (got.size() == 2) {
      ++pairs;
      EXPECT_EQ(spawner->lainIndex, 1);
      EXPECT_NE(got[0]->enemyPos, TrackPos::center);
      EXPECT_EQ(got[1]->enemyPos, TrackPos::center);
      EXPECT_TRUE(got[0]->spawnedDouble && got[1]->spawnedDouble);
    } else if (got.size() == 1) {
      EXPECT_FALSE(got[0]->spawnedDouble);
    }
  }
  EXPECT_NEAR(spawning / float(kBeats), o.spawnRate, 0.035f);
  EXPECT_NEAR(pairs / float(centreBeats), o.pairRate, 0.035f);
  if (o.pairRate == 0) {
    EXPECT_EQ(pairs, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, SpawnOdds,
                         ::testing::Values(Odds{0, 2 / 7.0f, 0}, Odds{1, 0.5f, 0.1f},
                                           Odds{2, 10 / 15.0f, 2 / 15.0f}, Odds{3, 0.75f, 0.2f},
                                           Odds{7, 0, 0}, Odds{-1, 0, 0}));

TEST_F(Spawner, SpawnProbabilityTable) {
  const int expected[] = {7, 10, 15, 20};
  for (int level = 0; level < 4; ++level) {
    difficulty(level);
    EXPECT_EQ(spawner->getSpawnProbability(), expected[level]);
  }
  difficulty(4);
  EXPECT_EQ(spawner->getSpawnProbability(), 2);
}

// A tackle and resumeRun hold the beat and the medal loop; they do not start second ones.
TEST_F(Spawner, ResumeRunStartsNoSecondBeat) {
  difficulty(0);
  setMode(Mode::Run);
  setMode(Mode::collison);
  setMode(Mode::resumeRun);
  EXPECT_EQ(engine.scheduler().pendingCount(spawner, "SpawnEnemy"), 1);
  EXPECT_EQ(engine.scheduler().pendingCount(MedalSpawnner::Instance(engine), "medalSpawnLoop"), 1);
}

// The menu and the defend choice clear the pitch; nothing comes until the next run.
TEST_F(Spawner, DestroyAndResetClearsThePitch) {
  difficulty(3);
  playerBody().gameObject()->getComponent<PlayerCollision>()->clsnEnabled = false;  // no tackles
  setMode(Mode::Run);
  runFor(10);
  ASSERT_EQ(mode(), Mode::Run);
  const int before = activeCopies("enemy") + activeCopies("gold") + activeCopies("silver") +
                     activeCopies("bronze");
  EXPECT_GT(before, 0);

  spawner->DestroyAndReset();
  for (const char* tag : {"enemy", "gold", "silver", "bronze"}) EXPECT_EQ(activeCopies(tag), 0);
  EXPECT_FALSE(spawner->isInvoking("SpawnEnemy"));
  EXPECT_FALSE(MedalSpawnner::Instance(engine)->isInvoking("medalSpawnLoop"));
  runFor(10);
  for (const char* tag : {"enemy", "gold", "silver", "bronze"}) EXPECT_EQ(activeCopies(tag), 0);
}

// At distance 12 the goal appears small at the centre spawn point and rides towards the
// player; stopping it leaves it where it stands.
TEST_F(Spawner, GoalSystem) {
  ASSERT_NE(spawner->goalManager, nullptr);
  platform::GameObject* goal = spawner->goalManager->gameObject();
  auto* approach = goal->getComponent<MovingObject>();
  ASSERT_NE(approach, nullptr);
  setMode(Mode::Run);
  spawner->activateGoalSystem(false);
  EXPECT_FALSE(goal->activeInHierarchy());

  spawner->activateGoalSystem(true);
  EXPECT_TRUE(goal->activeInHierarchy());
  EXPECT_TRUE(approach->enabled);
  EXPECT_TRUE(approxEqual(goal->position(), spawner->SpawnPoints[1]->position()));
  EXPECT_FLOAT_EQ(goal->localScale.x, 0.6f);
  EXPECT_FLOAT_EQ(approach->localSpeed, approach->startSpeed);
  runFor(1);
  EXPECT_LT(goal->position().z, spawner->SpawnPoints[1]->position().z);

  spawner->stopGoalSystem();
  const platform::Vec3 at = goal->position();
  runFor(1);
  EXPECT_TRUE(approxEqual(goal->position(), at));
}

}  // namespace
