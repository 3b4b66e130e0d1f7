// The rig on the real screen: lane changes through its controller and the lane reported
// back, aiming at the goal's points, and what each play mode does to the rig and the ball.
#include <cmath>
#include <set>

#include "content/Pictures.h"
#include "player/PlayerFixture.h"
#include "run/EnemyManager.h"
#include "support/Modes.h"

namespace playertest {
namespace {

using Aiming = PlayScreenTest;
using RigModes = PlayScreenTest;

class Lanes : public PlayScreenTest {
 protected:
  void SetUp() override {
    PlayScreenTest::SetUp();
    for (auto& o : engine.objects())
      if (auto* c = o->getComponent<PlayerCollision>()) c->clsnEnabled = false;
    setUpMode(modes(), Mode::Run);
  }
  float laneX(int spawnIndex) {
    return EnemyManager::Instance(engine)->SpawnPoints[spawnIndex]->position().x;
  }
  float rigX() { return pm().gameObject()->position().x; }
  // A real drag across the touch surface: press, one move a frame, release.
  void drag(float dx, int moves, float dy = 0) {
    engine.ui().queue({platform::PointerEvent::Press, {360, 500}});
    frames(1);
    for (int i = 1; i <= moves; ++i) {
      const float f = static_cast<float>(i);
      engine.ui().queue({platform::PointerEvent::Move, {360 + dx * f, 500 + dy * f}});
      frames(1);
    }
    engine.ui().queue({platform::PointerEvent::Release, {360 + dx * moves, 500 + dy * moves}});
    frames(1);
  }
  // As the script's swipe: 120 px in six moves.
  void swipeDrag(Dir d) {
    static constexpr float kDegrees[6] = {180, 0, 90, 270, 135, 45};
    const float a = kDegrees[static_cast<int>(d)] * 3.14159265f / 180;
    drag(20 * std::cos(a), 6, 20 * std::sin(a));
  }
  bool anyMoveFlag() {
    return rig().getBool("left") || rig().getBool("right") || avatar().getBool("left") ||
           avatar().getBool("right");
  }
};

// Each move goes one lane in about 0.2 s and reports the lane it reached; a move past an
// outer lane is refused but still cleared, so the next swipe works.
TEST_F(Lanes, SwipesMoveOneLaneAndReportIt) {
  struct Step {
    Dir swipe;
    TrackPos lane;
    int spawn;  // spawn point of that lane
  };
  const Step steps[] = {{Dir::Left, TrackPos::left, 0},    {Dir::LeftTop, TrackPos::left, 0},
                        {Dir::Right, TrackPos::center, 1}, {Dir::RightTop, TrackPos::right, 2},
                        {Dir::Right, TrackPos::right, 2},  {Dir::Left, TrackPos::center, 1},
                        {Dir::Bottom, TrackPos::center, 1}};
  for (const Step& s : steps) {
    const int sounds = recorder.count("sound", "hockeySound");
    swipeDrag(s.swipe);  // six drag events, one lane and one hockey sound
    const bool lateral = s.swipe != Dir::Bottom;
    EXPECT_EQ(recorder.count("sound", "hockeySound"), sounds + (lateral ? 1 : 0))
        << toString(s.swipe);
    EXPECT_EQ(anyMoveFlag(), lateral);
    runFor(0.25f);
    EXPECT_EQ(pm().PlayerPos, s.lane) << toString(s.swipe);
    EXPECT_NEAR(rigX(), laneX(s.spawn), 1e-4f) << toString(s.swipe);
    EXPECT_FALSE(anyMoveFlag()) << toString(s.swipe);
  }
}

// A slow swipe outlasts the lane move; its later drag events must not move on a second lane.
TEST_F(Lanes, SlowSwipeMovesOneLane) {
  auto slowDrag = [&](float dx) {
    drag(dx, 40);  // two thirds of a second
    runFor(0.3f);
  };
  slowDrag(-4);
  EXPECT_EQ(pm().PlayerPos, TrackPos::left);
  slowDrag(4);
  EXPECT_EQ(pm().PlayerPos, TrackPos::center);
  slowDrag(4);
  EXPECT_EQ(pm().PlayerPos, TrackPos::right);
  EXPECT_NEAR(rigX(), laneX(2), 1e-4f);
}

// A swipe made while the previous swipe's move is still under way gets its own move.
TEST_F(Lanes, QuickSwipesEachMoveALane) {
  auto quickDrag = [&](float dx) { drag(dx, 6); };  // as a script's swipe
  quickDrag(-20);
  quickDrag(20);
  runFor(0.5f);
  EXPECT_EQ(pm().PlayerPos, TrackPos::center);
  quickDrag(20);
  quickDrag(20);  // the second one bumps at the outer lane
  quickDrag(-20);
  runFor(0.8f);
  EXPECT_EQ(pm().PlayerPos, TrackPos::center);
  EXPECT_NEAR(rigX(), laneX(1), 1e-4f);
}

TEST_F(Lanes, TopJumpsWithoutChangingLane) {
  swipe(Dir::Top);
  EXPECT_TRUE(avatar().getBool("up"));
  EXPECT_FALSE(rig().getBool("left") || rig().getBool("right"));
  EXPECT_EQ(recorder.count("sound", "hockeySound"), 1);
  runFor(0.2f);
  EXPECT_GT(player().gameObject()->localPosition.y, 0.2f);  // in the air
  runFor(0.4f);
  EXPECT_FALSE(avatar().getBool("up"));  // cleared on landing: the next Top jumps again
  EXPECT_EQ(pm().PlayerPos, TrackPos::center);
  EXPECT_NEAR(rigX(), laneX(1), 1e-4f);
}

// The shooting spot is in the centre lane; leaving it the rig reports the centre lane.
TEST_F(Lanes, ShootingPositionIsTheCentreLane) {
  swipe(Dir::Right);
  runFor(0.3f);
  ASSERT_EQ(pm().PlayerPos, TrackPos::right);
  setUpMode(modes(), Mode::Goal);
  runFor(0.4f);
  EXPECT_NEAR(rigX(), laneX(1), 1e-4f);
  EXPECT_EQ(pm().PlayerPos, TrackPos::center);
  swipe(Dir::Left);  // aims now, never moves the rig
  runFor(0.3f);
  EXPECT_NEAR(rigX(), laneX(1), 1e-4f);
}

TEST_F(Aiming, SwipesMapToThePointsWithSidesSwapped) {
  runToGoal();
  GoalManager& g = goal();
  const struct {
    Dir dir;
    platform::GameObject* point;
    const char* log;
  } aims[] = {{Dir::Left, g.rightBottom, "setBallTarget Left"},
              {Dir::Right, g.leftBottom, "setBallTarget Right"},
              {Dir::Top, g.up, "setBallTarget Top"},
              {Dir::Bottom, g.bottom, "setBallTarget Bottom"},
              {Dir::LeftTop, g.rightTop, "setBallTarget LeftTop"},
              {Dir::RightTop, g.leftTop, "setBallTarget RightTop"}};
  for (const auto& a : aims) {
    player().touchInputRecieved = false;
    swipe(a.dir);
    EXPECT_TRUE(approxEqual(ball().Target(), a.point->position())) << a.log;
    EXPECT_EQ(recorder.count("log", a.log), 1);
    EXPECT_TRUE(player().touchInputRecieved);
  }
  // Once the shot is released, swipes change nothing and log nothing.
  player().BallShootingActive = true;
  const platform::Vec3 aimed = ball().Target();
  const size_t logged = recorder.events.size();
  swipe(Dir::Left);
  EXPECT_TRUE(approxEqual(ball().Target(), aimed));
  EXPECT_EQ(recorder.events.size(), logged);
}

// The opponent's target: each of the six points about equally often, silently.
TEST_F(Aiming, OpponentTargetIsAnyPointAtRandomSilently) {
  GoalManager& g = goal();
  platform::GameObject* points[6] = {g.leftTop,     g.rightTop, g.leftBottom,
                                     g.rightBottom, g.bottom,   g.up};
  int hits[6] = {};
  const int logs = recorder.count("log");
  player().touchInputRecieved = false;
  constexpr int kDraws = 6000;
  for (int i = 0; i < kDraws; ++i) {
    pm().setBallTarget();
    int found = 0;
    for (int p = 0; p < 6; ++p)
      if (approxEqual(ball().Target(), points[p]->position())) ++hits[p], ++found;
    ASSERT_EQ(found, 1);
  }
  for (int h : hits) EXPECT_NEAR(h, kDraws / 6, kDraws / 6 * 0.12);
  EXPECT_EQ(recorder.count("log"), logs);
  EXPECT_FALSE(player().touchInputRecieved);
}

TEST_F(RigModes, ModesPlaceTheBallAndTheRig) {
  platform::GameObject* b = ball().gameObject();
  setUpMode(modes(), Mode::Run);
  EXPECT_EQ(b->parent(), pm().gameObject());
  EXPECT_TRUE(b->activeInHierarchy());
  EXPECT_TRUE(approxEqual(b->position(), pm().ballPosition->position()));
  EXPECT_TRUE(ball().Target().isZero());
  EXPECT_TRUE(pm().playerCamera->activeSelf());
  EXPECT_FALSE(player().stoppedForShooting);

  setUpMode(modes(), Mode::Goal);  // stops, and rolls the ball off the rig to the spot
  EXPECT_TRUE(player().stoppedForShooting);
  EXPECT_TRUE(rig().getBool("shootPos"));
  EXPECT_TRUE(avatar().getBool("shoot"));
  EXPECT_EQ(avatar().getLayerWeight(1), 0);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(recorder.count("log", "Setting shootPos true"), 1);
  const int sounds = recorder.count("sound", "hockeySound");
  swipe(Dir::Left);  // Goal: an aim, not a lane move
  EXPECT_EQ(recorder.count("sound", "hockeySound"), sounds);

  player().diver->setActive(true);
  setUpMode(modes(), Mode::startEnemyRun);
  EXPECT_FALSE(player().diver->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(player().stoppedForShooting);
  EXPECT_FALSE(rig().getBool("shootPos"));
  EXPECT_FLOAT_EQ(avatar().getFloat("shootSpeed"), 1);
  EXPECT_EQ(avatar().getLayerWeight(1), 1);

  setUpMode(modes(), Mode::Defend);
  EXPECT_TRUE(b->activeSelf());
  for (Mode m : {Mode::Cheer, Mode::StartRun, Mode::EnemyCheer, Mode::TurnOffeverything,
                 Mode::VictoryCheer, Mode::Start}) {
    b->setActive(true);
    setUpMode(modes(), m);
    EXPECT_FALSE(b->activeSelf()) << toString(m);
  }
  // Tackles and resuming leave the ball alone; the lane is never reset by a mode.
  pm().setPlayerPosition(TrackPos::left);
  b->setActive(true);
  setUpMode(modes(), Mode::collison);
  setUpMode(modes(), Mode::resumeRun);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(pm().PlayerPos, TrackPos::left);
}

TEST_F(RigModes, ResetBallPosLeavesTheBallAtTheStickWithNoTarget) {
  setUpMode(modes(), Mode::Run);
  setUpMode(modes(), Mode::Goal);  // detached and rolling
  runFor(0.2f);
  pm().resetBallPos();
  EXPECT_TRUE(ball().Target().isZero());
  EXPECT_TRUE(approxEqual(ball().gameObject()->position(), pm().ballPosition->position()));
  EXPECT_EQ(ball().gameObject()->parent(), nullptr);
  runFor(0.5f);  // and it stays there
  EXPECT_TRUE(approxEqual(ball().gameObject()->position(), pm().ballPosition->position()));
}

// The avatar plays the opponent's shooter in Defend, and the diver is an opponent too.
TEST_F(RigModes, AvatarAndDiverWearTheirSidesKits) {
  auto kitOf = [](platform::GameObject* figure) {
    return figure->findChild("Body")->getComponent<platform::MeshRenderer>()->material.mainTexture;
  };
  const int us = static_cast<int>(InterLevelManager::Instance(engine)->PLayerCountry());
  const int them = static_cast<int>(InterLevelManager::Instance(engine)->enemyCountry);
  ASSERT_NE(us, them);
  setUpMode(modes(), Mode::Run);
  EXPECT_EQ(kitOf(player().gameObject()), content::kitPicture(us));
  setUpMode(modes(), Mode::Defend);
  EXPECT_EQ(kitOf(player().gameObject()), content::kitPicture(them));
  player().diver->setActive(true);
  EXPECT_EQ(kitOf(player().diver), content::kitPicture(them));
}

}  // namespace
}  // namespace playertest
