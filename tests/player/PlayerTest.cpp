// The shooting sequence on the real screen: the stop and the roll to the spot, the shot
// clock by difficulty and mode, the released shot, the diver, and the opponent's creeping
// shot with the user's dive.
#include <cmath>

#include "player/PlayerFixture.h"
#include "support/Modes.h"

namespace playertest {
namespace {

class Shooting : public PlayScreenTest {
 protected:
  // Frames from the clock's start to its end; -1 if it never ended.
  int clockFrames(float limit = 4) {
    if (!runUntil([&] { return clockRunning(); }, 3)) return -1;
    int n = 0;
    while (clockRunning() && n < limit * 60) engine.step(), ++n;
    return clockRunning() ? -1 : n;
  }
  bool keeperDived() { return keeper().currentState() != "Idle"; }
};

// Clock lengths by difficulty: the player's clock in Goal, the user's in Defend.
TEST_F(Shooting, ClockLengthByDifficultyAndMode) {
  const struct {
    Level level;
    float goal, defend;
  } table[] = {{Level::VERYEASY, 1.4f, 2.6f},
               {Level::EASY, 0.8f, 1.6f},
               {Level::MEDIUM, 0.6f, 1.2f},
               {Level::HARD, 0.4f, 1.0f},
               {static_cast<Level>(7), 0, 0}};
  for (const auto& row : table) {
    setLevel(row.level);
    setUpMode(modes(), Mode::Goal);
    EXPECT_FLOAT_EQ(player().getTileLapse(), row.goal);
    setUpMode(modes(), Mode::Defend);
    EXPECT_FLOAT_EQ(player().getTileLapse(), row.defend);
    setUpMode(modes(), Mode::Cheer);
    EXPECT_FLOAT_EQ(player().getTileLapse(), row.defend);  // any mode but Goal
  }
}

// Measured on the running game: from the wind-up (Goal) or the strike (Defend) to the
// clock's end, with no swipe. The wind-up is slow enough that even the longest clock ends
// before the stick strikes.
TEST_F(Shooting, ClockRunsItsLengthOfGameTime) {
  const struct {
    Level level;
    float seconds;
    bool goal;
  } table[] = {{Level::HARD, 0.4f, true},
               {Level::VERYEASY, 1.4f, true},
               {Level::MEDIUM, 0.6f, true},
               {Level::HARD, 1.0f, false},
               {Level::VERYEASY, 2.6f, false}};
  for (const auto& row : table) {
    setLevel(row.level);
    if (row.goal)
      runToGoal();
    else
      runToDefend();
    ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
    if (row.goal) {
      EXPECT_FLOAT_EQ(avatar().getFloat("shootSpeed"), 0.15f);  // the slow wind-up
    }
    EXPECT_NEAR(clockFrames(), row.seconds * 60, 1.01) << toString(row.level);
    if (row.goal) {  // the stick has not struck yet: the shot leaves with the clock's end
      EXPECT_EQ(avatar().currentState(), "Shoot");
      EXPECT_LT(avatar().normalizedTime(), 0.75f);
    }
    setUpMode(modes(), Mode::startEnemyRun);
    runFor(0.5f);
  }
}

// A zero-length clock (a difficulty outside the table) ends on its first step, full.
TEST_F(Shooting, ZeroLengthClockEndsAtOnce) {
  setLevel(static_cast<Level>(-3));
  runToGoal();
  ASSERT_TRUE(runUntil([&] { return player().BallShootingActive; }, 3));
  EXPECT_FALSE(clockRunning());
  EXPECT_TRUE(std::isfinite(player().UIShootClockImage->fillAmount));
  EXPECT_EQ(player().UIShootClockImage->fillAmount, 1);
}

// No aim: the diver comes, the keeper stays, the ball does not move, and the diver's
// touch ends the attempt.
TEST_F(Shooting, NoAimBringsTheDiver) {
  setLevel(Level::MEDIUM);
  runToGoal();
  ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
  EXPECT_EQ(player().UIClockText->text, "Swipe to Shoot");
  EXPECT_TRUE(screen.panel("shotClock")->activeInHierarchy());
  const platform::Vec3 spot = ball().gameObject()->position();
  const int dives = recorder.count("sound", "fifth");
  const int hits = recorder.count("sound", "ballHockeyHit");
  ASSERT_TRUE(runUntil([&] { return player().BallShootingActive; }, 2));
  EXPECT_TRUE(player().diver->activeSelf());
  EXPECT_EQ(recorder.count("sound", "fifth"), dives + 1);
  EXPECT_EQ(recorder.count("sound", "ballHockeyHit"), hits + 1);
  EXPECT_FLOAT_EQ(avatar().getFloat("shootSpeed"), 0);
  ASSERT_TRUE(runUntil([&] { return recorder.count("flash", "FAILED !") > 0; }, 2));
  EXPECT_TRUE(approxEqual(ball().gameObject()->position(), spot));
  EXPECT_FALSE(keeperDived());
  EXPECT_FALSE(goal().leftFlag || goal().rightFlag || goal().upFlag || goal().downFlag);
  runFor(0.45f);
  EXPECT_FALSE(screen.panel("shotClock")->activeInHierarchy());  // hidden 0.4 s after
  EXPECT_TRUE(runUntil([&] { return mode() == Mode::startEnemyRun; }, 1));
  EXPECT_FALSE(player().diver->activeSelf());
}

// A swipe during the roll to the spot stops the ball there; the clock then runs in full
// (the latch is cleared when it starts) and the shot flies from where the ball stopped.
TEST_F(Shooting, SwipeDuringTheRollStopsItAndTheShotStartsThere) {
  setLevel(Level::MEDIUM);
  for (auto& o : engine.objects())
    if (auto* c = o->getComponent<PlayerCollision>()) c->clsnEnabled = false;
  setUpMode(modes(), Mode::Run);
  pm().setPlayerPosition(TrackPos::left);
  swipe(Dir::Left);  // to the left lane, so the roll goes across
  runFor(0.3f);
  GroundManager::Instance(engine)->GoalDistance(16);
  ASSERT_TRUE(runUntil([&] { return mode() == Mode::Goal; }, 10));
  runFor(0.2f);
  swipe(Dir::RightTop);
  const platform::Vec3 stopped = ball().gameObject()->position();
  runFor(0.2f);
  EXPECT_TRUE(approxEqual(ball().gameObject()->position(), stopped));
  EXPECT_GT(std::fabs(stopped.x - (pm().gameObject()->position().x + 0.15f)), 0.2f);
  EXPECT_EQ(clockFrames(), 36);  // 0.6 s: the early swipe did not shorten it
  EXPECT_TRUE(approxEqual(ball().startPos, stopped));
  EXPECT_TRUE(approxEqual(ball().target, goal().leftTop->position()));
  EXPECT_FLOAT_EQ(ball().speedFactor, 1.2f);
}

// A swipe while the clock runs ends it on the next step: the keeper picks its dive and
// the ball flies at once.
TEST_F(Shooting, SwipeDuringTheClockReleasesTheShot) {
  setLevel(Level::VERYEASY);
  runToGoal();
  ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
  runFor(0.2f);
  swipe(Dir::Bottom);
  EXPECT_EQ(clockFrames(0.1f), 1);
  EXPECT_TRUE(player().BallShootingActive);
  EXPECT_LT(ball().count, 1);
  EXPECT_TRUE(goal().leftFlag || goal().rightFlag || goal().upFlag || goal().downFlag);
  EXPECT_FLOAT_EQ(avatar().getFloat("shootSpeed"), 2);
  EXPECT_FALSE(player().diver->activeSelf());
}

// The opponent's shot: it creeps with a 5 s trail while the user's clock runs; without a
// swipe it speeds up at the end and the keeper stays put.
TEST_F(Shooting, DefendWithoutSwipe) {
  setLevel(Level::EASY);
  runToDefend();
  const float trail = player().ballTrail->time;
  ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
  EXPECT_EQ(player().UIClockText->text, "Swipe to Defend");
  EXPECT_FALSE(ball().Target().isZero());
  runFor(0.5f);
  EXPECT_FLOAT_EQ(ball().speedFactor, 0.08f);
  EXPECT_FLOAT_EQ(player().ballTrail->time, 5);
  ASSERT_TRUE(runUntil([&] { return !clockRunning(); }, 2));
  EXPECT_FLOAT_EQ(ball().speedFactor, 1);
  EXPECT_FLOAT_EQ(player().ballTrail->time, trail);
  runFor(0.2f);
  EXPECT_FALSE(keeperDived());
  EXPECT_TRUE(runUntil([&] { return recorder.count("flash", "MISSED !") > 0; }, 1.5f));
}

// A dive swipe ends the user's clock on the next step (through the keeper's touch event)
// and the keeper dives at once; a swipe before the strike still counts but does not
// shorten the clock.
TEST_F(Shooting, DefendSwipeEndsTheClockAndSetsTheDive) {
  setLevel(Level::VERYEASY);
  runToDefend();
  ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
  runFor(0.3f);
  swipe(Dir::LeftTop);
  EXPECT_EQ(clockFrames(0.1f), 1);
  EXPECT_FLOAT_EQ(ball().speedFactor, 1);
  frames(1);
  EXPECT_EQ(keeper().currentState(), "DiveLeftTop");

  setUpMode(modes(), Mode::startEnemyRun);
  ASSERT_TRUE(runUntil([&] { return mode() == Mode::Defend; }, 4));
  swipe(Dir::Bottom);  // before the strike
  EXPECT_EQ(clockFrames(), static_cast<int>(2.6f * 60 + 0.5f));
  frames(1);
  EXPECT_EQ(keeper().currentState(), "DiveDown");
}

}  // namespace
}  // namespace playertest
