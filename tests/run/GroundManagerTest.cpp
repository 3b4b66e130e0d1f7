/*
 * Drives the run phase's ground on the full play screen, switching play modes and stepping the
 * engine frame by frame. The countdown label, the texture scroll and the pitch placement are then
 * checked against the game clock. Mode changes start, hold and end the countdown, so each test
 * sets its mode first and reads the ground's state afterwards.
 */
#include "run/GroundManager.h"

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "goalkeeping/GoalManager.h"
#include "run/EnemyManager.h"
#include "run/MedalSpawnner.h"

namespace {
using runtest::Mode;

class Ground : public runtest::RunScreen {
 protected:
  GroundManager* ground = nullptr;
  void SetUp() override {
    RunScreen::SetUp();
    ground = GroundManager::Instance(engine);
    // With no defenders sent, no tackle can change the mode in the middle of a countdown.
    noDefenders();
  }
  float offset() const { return ground->rend->material.textureOffset.y; }
  const std::string& label() const { return ground->goalDisUI->text; }
};

struct RunLength {
  bool shortPass;
  int start;
  // Game seconds from entering Run to Goal, at 0.33 s a step: from 120, the 121st tick brings
  // Goal, and 39.6 s is 120 intervals, so the first tick comes without an initial delay.
  float secondsToGoal;
};

class CountdownByPass : public Ground, public ::testing::WithParamInterface<RunLength> {};

// The label counts down one step per 0.33 s, the milestones fire as the label leaves 22, 15
// and 12, and the mode becomes Goal on the tick after 0.
TEST_P(CountdownByPass, MilestonesAndGoal) {
  const RunLength p = GetParam();
  // The pass is chosen before Run begins, because the start count is checked as soon as the mode
  // is set: true gives 120, false 40.
  ground->ShortPass(p.shortPass);
  const float t0 = now();
  setMode(Mode::Run);
  EXPECT_EQ(ground->goalDistance, p.start);

  std::vector<int> shown;
  bool medalsRanAt23 = false, medalsStoppedAt21 = false;
  bool defendersRanAt16 = false, defendersStoppedAt14 = false;
  bool goalHiddenAt12 = false, goalShownAt11 = false;
  platform::GameObject* goal =
      GoalManager::Instance(engine) ? GoalManager::Instance(engine)->gameObject() : nullptr;
  float goalAt = -1;
  // The limit of 45 s at 60 frames a second leaves room for the longer 39.6 s run; if Goal never
  // comes, goalAt stays -1 and the time check fails.
  for (int f = 0; f < 60 * 45 && goalAt < 0; ++f) {
    const int before = ground->goalDistance;
    engine.step();
    const int d = ground->goalDistance;
    if (d != before) {
      shown.push_back(d);
      EXPECT_EQ(label(), std::to_string(d));
    }
    auto* medals = MedalSpawnner::Instance(engine);
    auto* enemies = EnemyManager::Instance(engine);
    // Each flag is rewritten on every frame its number is showing, so the last such frame decides.
    // Sampling 23 and 21 brackets the change made on leaving 22.
    if (d == 23) medalsRanAt23 = medals->isInvoking("medalSpawnLoop");
    if (d == 21) medalsStoppedAt21 = !medals->isInvoking("medalSpawnLoop");
    if (d == 16) defendersRanAt16 = enemies->isInvoking("SpawnEnemy");
    if (d == 14) defendersStoppedAt14 = !enemies->isInvoking("SpawnEnemy");
    if (goal && d == 12) goalHiddenAt12 = !goal->activeInHierarchy();
    if (goal && d == 11) goalShownAt11 = goal->activeInHierarchy();
    if (mode() == Mode::Goal) goalAt = now() - t0;
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), p.start - 1);
  EXPECT_EQ(shown.back(), 0);
  // From 120, the values 119 down to 0 make 120 changes, so a skipped or repeated step would show
  // up in the size.
  EXPECT_EQ(static_cast<int>(shown.size()), p.start);
  EXPECT_TRUE(medalsRanAt23 && medalsStoppedAt21);
  EXPECT_TRUE(defendersRanAt16 && defendersStoppedAt14);
  if (goal) {
    EXPECT_TRUE(goalHiddenAt12 && goalShownAt11);
  }
  EXPECT_NEAR(goalAt, p.secondsToGoal, 1.5f / 60);
  EXPECT_FALSE(ground->move);
  EXPECT_FALSE(ground->isInvoking("upDateGoalDistance"));
}

INSTANTIATE_TEST_SUITE_P(Passes, CountdownByPass,
                         ::testing::Values(RunLength{true, 120, 39.6f},
                                           RunLength{false, 40, 13.2f}));

// A tackle freezes the label and the scroll; after resumeRun the count goes on from there.
TEST_F(Ground, FrozenClockHoldsCountdownAndScroll) {
  setMode(Mode::Run);
  while (ground->goalDistance > 57) engine.step();
  setMode(Mode::collison);
  ASSERT_EQ(engine.clock().timeScale(), 0.0f);
  const float heldOffset = offset();
  frames(600);
  EXPECT_EQ(ground->goalDistance, 57);
  EXPECT_EQ(label(), "57");
  EXPECT_EQ(offset(), heldOffset);

  setMode(Mode::resumeRun);
  // The freeze came on the frame that reached 57, so nearly a whole 0.33 s interval is left and
  // 0.34 s covers just one tick.
  runFor(0.34f);
  EXPECT_EQ(ground->goalDistance, 56);
  EXPECT_GT(offset(), heldOffset);
  // A second pending timer after resuming would make the count run at double pace.
  EXPECT_EQ(engine.scheduler().pendingCount(ground, "upDateGoalDistance"), 1);
}

// The offset is the game clock times the speed: it is not reset by a run and carries on.
TEST_F(Ground, ScrollFollowsTheGameClock) {
  // Two seconds pass before the run, so an offset restarted by Run would be near 0 on its first
  // frame and fail the 0.9 check.
  runFor(2);
  setMode(Mode::Run);
  engine.step();
  EXPECT_GT(offset(), 0.9f);
  EXPECT_FLOAT_EQ(offset(), now() * ground->scrollSpeed);
  runFor(1);
  EXPECT_FLOAT_EQ(offset(), now() * ground->scrollSpeed);
}

// Every interlude resets the label to 0, stops the scroll and puts the pitch back; Defend only
// moves the pitch and the backdrop.
TEST_F(Ground, PlacementsByMode) {
  setMode(Mode::Run);
  runFor(1);
  const int distance = ground->goalDistance;
  setMode(Mode::Defend);
  EXPECT_TRUE(approxEqual(ground->gameObject()->position(), ground->pos2->position()));
  EXPECT_TRUE(approxEqual(ground->stadium->position(), ground->screenPos2->position()));
  EXPECT_EQ(ground->goalDistance, distance);
  EXPECT_TRUE(ground->move);

  for (Mode m :
       {Mode::Cheer, Mode::StartRun, Mode::startEnemyRun, Mode::EnemyCheer, Mode::VictoryCheer}) {
    // Defend moves the pitch and backdrop away first, so finding them back at pos1 and screenPos1
    // shows that this mode returned them.
    setMode(Mode::Defend);
    setMode(m);
    EXPECT_EQ(ground->goalDistance, 0) << toString(m);
    EXPECT_EQ(label(), "0") << toString(m);
    EXPECT_FALSE(ground->move) << toString(m);
    EXPECT_TRUE(approxEqual(ground->gameObject()->position(), ground->pos1->position()));
    EXPECT_TRUE(approxEqual(ground->stadium->position(), ground->screenPos1->position()));
  }
  const float held = offset();
  runFor(1);
  EXPECT_EQ(offset(), held);
  EXPECT_FALSE(ground->isInvoking("upDateGoalDistance"));
}

}  // namespace
