// Each of the keeper's six dives stops the shot to its own aiming point and no other; a
// keeper that does not dive stops nothing. Played on the real screen in both shooting
// modes: the player's shot at the goal where the run's approach left it, the opponent's
// shot at the goal placed for the user's defence.
#include <string>
#include <tuple>

#include "player/PlayerFixture.h"

namespace playertest {
namespace {

struct Point {
  const char* name;
  platform::GameObject* GoalManager::*field;
  Dir aim;                     // the swipe that aims the player's shot at it
  Dir dive;                    // the user's dive swipe that covers it
  bool left, right, up, down;  // the keeper's flags of that dive
};
const Point kPoints[6] = {
    {"leftTop", &GoalManager::leftTop, Dir::RightTop, Dir::LeftTop, true, false, true, false},
    {"rightTop", &GoalManager::rightTop, Dir::LeftTop, Dir::RightTop, false, true, true, false},
    {"leftBottom", &GoalManager::leftBottom, Dir::Right, Dir::Left, true, false, false, true},
    {"rightBottom", &GoalManager::rightBottom, Dir::Left, Dir::Right, false, true, false, true},
    {"bottom", &GoalManager::bottom, Dir::Bottom, Dir::Bottom, false, false, false, true},
    {"up", &GoalManager::up, Dir::Top, Dir::Top, false, false, true, false},
};
constexpr int kNoDive = 6;

// (shooting mode, aimed point, dive: 0-5 the dive covering that point, 6 none)
using Case = std::tuple<bool, int, int>;

class SaveMatrix : public PlayScreenTest, public ::testing::WithParamInterface<Case> {
 protected:
  // A goal shakes the net, just now, on the back behind the aimed point; a save leaves it.
  void expectNetShaken(bool shaken, const Point& aimed) {
    const auto& net = *engine.findComponent<platform::GoalNet>();
    EXPECT_EQ(net.moving(now()), shaken);
    if (!shaken) return;
    EXPECT_NEAR(net.hitTime, now(), 0.02f);
    EXPECT_EQ(net.strength, 1);
    const platform::Vec3 point =
        net.gameObject()->inverseTransformPoint((goal().*aimed.field)->position());
    EXPECT_NEAR(net.hitPoint.x, point.x, 0.3f);
    EXPECT_NEAR(net.hitPoint.y, std::max(point.y, net.boardHeight), 0.35f);  // low: on the boards
    EXPECT_EQ(net.hitPoint.z, net.size.z);
  }
};

TEST_P(SaveMatrix, OnlyTheMatchingDiveSaves) {
  const auto [playerShoots, aimed, dive] = GetParam();
  const Point& target = kPoints[aimed];
  const bool saved = dive == aimed;
  setLevel(Level::HARD);

  if (playerShoots) {
    runToGoal();
    ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
    swipe(target.aim);  // aims and ends the clock on its next step
    ASSERT_TRUE(runUntil([&] { return player().BallShootingActive; }, 1));
    // The keeper has just picked its own dive; play the one under test instead.
    if (dive == kNoDive) {
      goal().ResetAnimatorFlag();
    } else {
      const Point& d = kPoints[dive];
      goal().leftFlag = d.left, goal().rightFlag = d.right;
      goal().upFlag = d.up, goal().downFlag = d.down;
      goal().DefendNow();
    }
    ASSERT_TRUE(runUntil(
        [&] { return recorder.count("flash", "FAILED!") + recorder.count("flash", "GOAL !"); }, 3));
    EXPECT_EQ(recorder.count("flash", "FAILED!"), saved ? 1 : 0);
    EXPECT_EQ(recorder.count("flash", "GOAL !"), saved ? 0 : 1);
    expectNetShaken(!saved, target);
    runFor(0.6f);
    EXPECT_EQ(mode(), saved ? Mode::startEnemyRun : Mode::Cheer);
  } else {
    runToDefend();
    ASSERT_TRUE(runUntil([&] { return clockRunning(); }, 3));
    // The opponent's strike picked a point at random; creep towards the one under test.
    ball().Target((goal().*target.field)->position());
    ball().shootNow(0.08f);
    if (dive != kNoDive) swipe(kPoints[dive].dive);
    ASSERT_TRUE(runUntil(
        [&] { return recorder.count("flash", "SUCCESS!") + recorder.count("flash", "MISSED !"); },
        5));
    EXPECT_EQ(recorder.count("flash", "SUCCESS!"), saved ? 1 : 0);
    EXPECT_EQ(recorder.count("flash", "MISSED !"), saved ? 0 : 1);
    expectNetShaken(!saved, target);
  }
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  const auto [playerShoots, aimed, dive] = info.param;
  return std::string(playerShoots ? "Goal_" : "Defend_") + kPoints[aimed].name + "_" +
         (dive == kNoDive ? "noDive" : std::string("dive_") + kPoints[dive].name);
}

INSTANTIATE_TEST_SUITE_P(BothEnds, SaveMatrix,
                         ::testing::Combine(::testing::Bool(), ::testing::Range(0, 6),
                                            ::testing::Range(0, 7)),
                         caseName);

}  // namespace
}  // namespace playertest
