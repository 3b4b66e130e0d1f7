#include "run/Enemy.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "player/PlayerManager.h"
#include "run/EnemyManager.h"
#include "run/MovingObject.h"
#include "run/PlayerCollision.h"

namespace {
using runtest::Mode;

class Defender : public runtest::RunScreen {
 protected:
  void SetUp() override {
    RunScreen::SetUp();
    noDefenders();
  }
  // A defender from the pool at a lane's spawn point, as the spawner places it.
  Enemy* spawn(TrackPos lane, bool isDouble = false) {
    const int point = lane == TrackPos::left ? 0 : lane == TrackPos::center ? 1 : 2;
    platform::GameObject* o = ObjectPoolManager::Instance(engine)->SpawnFromPool(
        "enemy", EnemyManager::Instance(engine)->SpawnPoints[point]->position(),
        platform::Quat::fromEuler({0, 180, 0}));
    Enemy* e = o->getComponent<Enemy>();
    e->enemyPos = lane;
    e->spawnedDouble = isDouble;
    return e;
  }
  void playerIn(TrackPos lane) { PlayerManager::Instance(engine)->PlayerPos = lane; }
};

struct TurnCase {
  TrackPos enemy, player;
  bool left, right;
};

class TurnRules : public Defender, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnRules, OnlyTowardsThePlayersLane) {
  const TurnCase c = GetParam();
  playerIn(c.player);
  Enemy* e = spawn(c.enemy);
  EXPECT_EQ(e->CanTurnLeft(), c.left);
  EXPECT_EQ(e->CanTurnRight(), c.right);
}

INSTANTIATE_TEST_SUITE_P(
    Lanes, TurnRules,
    ::testing::Values(TurnCase{TrackPos::left, TrackPos::center, true, false},
                      TurnCase{TrackPos::right, TrackPos::center, false, true},
                      TurnCase{TrackPos::center, TrackPos::center, false, false},
                      TurnCase{TrackPos::center, TrackPos::left, false, true},
                      TurnCase{TrackPos::center, TrackPos::right, true, false},
                      TurnCase{TrackPos::right, TrackPos::left, false, false},
                      TurnCase{TrackPos::left, TrackPos::right, false, false},
                      TurnCase{TrackPos::left, TrackPos::left, false, false},
                      TurnCase{TrackPos::right, TrackPos::right, false, false}));

// Decision point odds: a turn (2 in 5) only for a single defender that can reach the player's
// lane; a slide (2 in 5) only when it was spawned in the player's lane, pair or not.
struct DiveCase {
  TrackPos enemy, player;
  bool isDouble;
  float turnRate, slideRate, drift;
};

class DiveSpotOdds : public Defender, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(DiveSpotOdds, TurnAndSlideAreIndependentDraws) {
  const DiveCase c = GetParam();
  playerIn(c.player);
  Enemy* e = spawn(c.enemy, c.isDouble);
  auto& spot = volumeNamed("DiveSpot");
  constexpr int kTrials = 2000;
  int turns = 0, slides = 0;
  for (int i = 0; i < kTrials; ++i) {
    e->onSpawned();
    e->onTriggerEnter(spot);
    if (e->movingObject->Xspeed != 0) {
      ++turns;
      EXPECT_FLOAT_EQ(e->movingObject->Xspeed, c.drift);
    }
    slides += e->animator->getBool("slide");
  }
  EXPECT_NEAR(turns / float(kTrials), c.turnRate, 0.04f);
  EXPECT_NEAR(slides / float(kTrials), c.slideRate, 0.04f);
  EXPECT_EQ(e->enemyPos, c.enemy);  // a turn never changes the spawn lane
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiveSpotOdds,
    ::testing::Values(DiveCase{TrackPos::left, TrackPos::center, false, 0.4f, 0, 0.02f},
                      DiveCase{TrackPos::right, TrackPos::center, false, 0.4f, 0, -0.02f},
                      DiveCase{TrackPos::center, TrackPos::left, false, 0.4f, 0, -0.02f},
                      DiveCase{TrackPos::center, TrackPos::center, false, 0, 0.4f, 0},
                      DiveCase{TrackPos::right, TrackPos::left, false, 0, 0, 0},
                      DiveCase{TrackPos::left, TrackPos::center, true, 0, 0, 0},
                      DiveCase{TrackPos::center, TrackPos::center, true, 0, 0.4f, 0}));

// A slide: arms layer off, "slide" on, a puff where the defender is, half speed, dive sound.
TEST_F(Defender, SlideTackle) {
  playerIn(TrackPos::center);
  Enemy* e = spawn(TrackPos::center);
  frames(30);
  auto& spot = volumeNamed("DiveSpot");
  for (int i = 0; i < 100 && !e->animator->getBool("slide"); ++i) e->onTriggerEnter(spot);
  ASSERT_TRUE(e->animator->getBool("slide"));
  EXPECT_EQ(e->animator->getLayerWeight(1), 0.0f);
  EXPECT_GE(recorder.count("sound"), 1);
  EXPECT_TRUE(latest("collisionPuff")->activeInHierarchy());
  EXPECT_TRUE(approxEqual(latest("collisionPuff")->position(), e->gameObject()->position()));

  // The copy comes back from the pool running, at its start scale and speed.
  e->onSpawned();
  EXPECT_FALSE(e->animator->getBool("slide"));
  EXPECT_EQ(e->animator->getLayerWeight(1), 1.0f);
  EXPECT_FLOAT_EQ(e->movingObject->localSpeed, e->movingObject->startSpeed);
  EXPECT_FLOAT_EQ(e->gameObject()->localScale.x, e->movingObject->startScale.x);
}

TEST_F(Defender, SlideHalvesTheSpeed) {
  playerIn(TrackPos::center);
  Enemy* e = spawn(TrackPos::center);
  frames(30);
  auto& spot = volumeNamed("DiveSpot");
  for (int i = 0; i < 100; ++i) {
    const float before = e->movingObject->localSpeed;
    e->onTriggerEnter(spot);
    if (e->animator->getBool("slide")) {
      EXPECT_FLOAT_EQ(e->movingObject->localSpeed, before * 0.5f);
      return;
    }
  }
  FAIL() << "no slide in 100 tries";
}

TEST_F(Defender, SweepZoneReturnsItToThePool) {
  Enemy* e = spawn(TrackPos::left);
  e->onTriggerEnter(volumeNamed("EnemyDestroyer"));
  EXPECT_FALSE(e->gameObject()->activeInHierarchy());
}

TEST_F(Defender, ActivationRunsFromARandomPhase) {
  Enemy* a = spawn(TrackPos::left);
  Enemy* b = spawn(TrackPos::right);
  EXPECT_EQ(a->animator->currentState(0), "running");
  EXPECT_NE(a->animator->normalizedTime(0), b->animator->normalizedTime(0));
}

// Every pooled defender is laid out as the dresser expects (head child 2, body child 3) and is
// dressed in the opponent's kit from the start.
TEST_F(Defender, PoolCopiesAreDressedFigures) {
  for (platform::GameObject* o : pool("enemy").items) {
    EXPECT_EQ(o->tag, "enemy");
    ASSERT_EQ(o->child(2)->name, "Head");
    ASSERT_EQ(o->child(3)->name, "Body");
    const auto* body = o->child(3)->getComponent<platform::MeshRenderer>();
    const auto* head = o->child(2)->getComponent<platform::MeshRenderer>();
    EXPECT_EQ(body->material.mainTexture.rfind("kit/", 0), 0u) << body->material.mainTexture;
    EXPECT_EQ(head->material.mainTexture.rfind("face/", 0), 0u) << head->material.mainTexture;
  }
}

// The pace of the run: a defender takes about three seconds from the spawn line to the
// player, and is full size well before it gets there.
TEST_F(Defender, ComesDownThePitchInAboutThreeSeconds) {
  Enemy* e = spawn(TrackPos::left);
  const float t0 = now();
  const float playerZ = playerBody().gameObject()->position().z;
  float scaleAtHalfway = 0;
  const float halfway = (e->gameObject()->position().z + playerZ) / 2;
  while (e->gameObject()->position().z > playerZ && now() - t0 < 10) {
    engine.step();
    if (scaleAtHalfway == 0 && e->gameObject()->position().z < halfway)
      scaleAtHalfway = e->gameObject()->localScale.x;
  }
  EXPECT_GE(now() - t0, 2.5f);
  EXPECT_LE(now() - t0, 3.5f);
  EXPECT_GE(scaleAtHalfway, 1.0f);
}

// In real play: a defender that cuts across at the decision point reaches a player who stays
// in the lane, and misses one who moves on once the turn shows.
class CutAcross : public Defender, public ::testing::WithParamInterface<bool> {};

TEST_P(CutAcross, ReachesThePlayerUnlessThePlayerMoves) {
  const bool dodge = GetParam();
  setMode(Mode::Run);
  frames(5);
  ASSERT_EQ(PlayerManager::Instance(engine)->PlayerPos, TrackPos::center);
  for (int attempt = 0; attempt < 12; ++attempt) {
    Enemy* e = spawn(TrackPos::left);
    while (e->gameObject()->activeInHierarchy() && e->movingObject->Xspeed == 0 &&
           e->gameObject()->position().z > 0)
      engine.step();
    if (e->movingObject->Xspeed == 0) {
      e->gameObject()->setActive(false);
      continue;
    }
    if (dodge) {
      runFor(0.3f);
      PlayerManager::Instance(engine)->moveRight();
    }
    while (e->gameObject()->activeInHierarchy() && mode() == Mode::Run) engine.step();
    EXPECT_EQ(mode(), dodge ? Mode::Run : Mode::collison);
    return;
  }
  FAIL() << "no defender turned";
}

INSTANTIATE_TEST_SUITE_P(StayOrDodge, CutAcross, ::testing::Bool());

// The tackle: collison at once, then one protected second that only runs once play resumes.
TEST_F(Defender, TackleAndTheProtectedSecond) {
  setMode(Mode::Run);
  auto* pc = playerBody().gameObject()->getComponent<PlayerCollision>();
  ASSERT_NE(pc, nullptr);
  Enemy* e = spawn(TrackPos::center);
  auto& enemyVolume = *e->gameObject()->getComponent<platform::TriggerVolume>();

  pc->onTriggerEnter(volumeNamed("DiveSpot"));  // not a defender
  EXPECT_EQ(mode(), Mode::Run);

  pc->onTriggerEnter(enemyVolume);
  EXPECT_EQ(mode(), Mode::collison);
  EXPECT_EQ(engine.clock().timeScale(), 0.0f);
  EXPECT_FALSE(pc->clsnEnabled);
  runFor(5);
  EXPECT_FALSE(pc->clsnEnabled);  // frozen: the second has not started

  setMode(Mode::resumeRun);
  runFor(0.9f);
  pc->onTriggerEnter(enemyVolume);
  EXPECT_EQ(mode(), Mode::resumeRun);
  runFor(0.15f);
  EXPECT_TRUE(pc->clsnEnabled);
  pc->onTriggerEnter(enemyVolume);
  EXPECT_EQ(mode(), Mode::collison);
}

}  // namespace
