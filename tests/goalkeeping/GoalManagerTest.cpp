// The keeper's dives: the user's swipe, the computer keeper's read-or-guess odds, and the
// goal's reaction to each play mode; the empty camera.
#include <cmath>

#include "goalkeeping/EmptyCamera.h"
#include "player/PlayerFixture.h"
#include "run/MovingObject.h"
#include "support/Modes.h"

namespace playertest {
namespace {

struct Flags {
  bool left, right, up, down;
  friend bool operator==(Flags, Flags) = default;
};

class Keeper : public PlayScreenTest {
 protected:
  Flags flags() { return {goal().leftFlag, goal().rightFlag, goal().upFlag, goal().downFlag}; }
  Flags controllerFlags() {
    return {keeper().getBool("left"), keeper().getBool("right"), keeper().getBool("up"),
            keeper().getBool("down")};
  }
};

// Counts the keeper's touch events.
class TouchProbe : public platform::Behaviour<TouchProbe> {
 public:
  int raised = 0;
  void onTouch() { ++raised; }
};

TEST_F(Keeper, DiveSwipeSetsFlagsAndRaisesTheTouchEvent) {
  auto* probe = engine.createObject("Probe")->addComponent<TouchProbe>();
  goal().TouchEvent.addListener(probe, &TouchProbe::onTouch);
  const struct {
    Dir dir;
    Flags set;
  } table[] = {{Dir::Left, {true, false, false, true}},
               {Dir::Right, {false, true, false, true}},
               {Dir::Top, {false, false, true, false}},
               {Dir::Bottom, {false, false, false, true}},
               {Dir::LeftTop, {true, false, true, false}},
               {Dir::RightTop, {false, true, true, false}},
               {static_cast<Dir>(9), {false, false, false, false}}};
  int n = 0;
  player().touchInputRecieved = false;
  for (const auto& row : table) {
    goal().Defend(row.dir);
    EXPECT_EQ(flags(), row.set) << static_cast<int>(row.dir);
    EXPECT_EQ(probe->raised, ++n);
    EXPECT_EQ(controllerFlags(), (Flags{}));  // the dive waits for the clock's end
  }
  EXPECT_TRUE(player().touchInputRecieved);  // the player's clock listens too
  goal().Defend(Dir::RightTop);
  goal().DefendNow();
  EXPECT_EQ(controllerFlags(), (Flags{false, true, true, false}));
}

TEST_F(Keeper, SkillByDifficulty) {
  const struct {
    Level level;
    int odds;
  } table[] = {{Level::VERYEASY, 5}, {Level::EASY, 10},          {Level::MEDIUM, 15},
               {Level::HARD, 20},    {static_cast<Level>(4), 9}, {static_cast<Level>(-1), 9}};
  for (const auto& row : table) {
    setLevel(row.level);
    EXPECT_EQ(goal().getSmartNessOdds(), row.odds);
  }
}

// Flags of the dive to the point a swipe aims at (left and right swap, as in aiming).
Flags aimedDive(Dir d) {
  switch (d) {
    case Dir::Left:
      return {false, true, false, true};
    case Dir::Right:
      return {true, false, false, true};
    case Dir::Top:
      return {false, false, true, false};
    case Dir::Bottom:
      return {false, false, false, true};
    case Dir::LeftTop:
      return {false, true, true, false};
    case Dir::RightTop:
      return {true, false, true, false};
  }
  return {};
}

// Over many seeded shots in a new direction each time, the keeper dives to the aimed point
// as often as its skill says: 1/6, 1/6, 7/18, 13/24. A repeated direction is always read.
TEST_F(Keeper, ReadsOrGuessesByDifficulty) {
  const struct {
    Level level;
    double expected;
  } table[] = {{Level::VERYEASY, 1.0 / 6},
               {Level::EASY, 1.0 / 6},
               {Level::MEDIUM, 7.0 / 18},
               {Level::HARD, 13.0 / 24}};
  constexpr int kShots = 6000;
  for (const auto& row : table) {
    setLevel(row.level);
    int read = 0;
    for (int i = 0; i < kShots; ++i) {
      const Dir cur = static_cast<Dir>(engine.random().range(0, 6));
      goal().previousShootDir = static_cast<Dir>((static_cast<int>(cur) + 1) % 6);
      TouchInputManager::Instance(engine)->CurrentDir = cur;
      goal().Defend();
      if (flags() == aimedDive(cur)) ++read;
      EXPECT_EQ(goal().previousShootDir, cur);
      EXPECT_EQ(controllerFlags(), flags());  // the keeper dives at once
    }
    EXPECT_NEAR(static_cast<double>(read) / kShots, row.expected, 0.025) << toString(row.level);

    for (int d = 0; d < 6; ++d) {  // the same direction again: always read
      TouchInputManager::Instance(engine)->CurrentDir = static_cast<Dir>(d);
      goal().previousShootDir = static_cast<Dir>(d);
      goal().Defend();
      EXPECT_EQ(flags(), aimedDive(static_cast<Dir>(d)));
    }
  }
}

// The first shot of a session, aimed left, is always read, whatever the difficulty.
TEST_F(Keeper, FirstLeftShotIsRead) {
  setLevel(Level::VERYEASY);
  EXPECT_EQ(goal().previousShootDir, Dir::Left);
  TouchInputManager::Instance(engine)->CurrentDir = Dir::Left;
  goal().Defend();
  EXPECT_EQ(flags(), aimedDive(Dir::Left));
}

TEST_F(Keeper, ModesPlaceAndResetTheGoal) {
  platform::GameObject* g = goal().gameObject();
  MovingObject* approach = g->getComponent<MovingObject>();
  ASSERT_NE(approach, nullptr);

  setUpMode(modes(), Mode::Defend);
  EXPECT_TRUE(g->activeSelf());
  EXPECT_TRUE(goal().goalCamera->activeSelf());
  EXPECT_FALSE(approach->enabled);
  EXPECT_TRUE(approxEqual(g->position(), goal().defaultPos->position()));

  for (Mode m : {Mode::Goal, Mode::collison, Mode::resumeRun}) {  // nothing changes
    goal().Defend(Dir::Left);
    setUpMode(modes(), m);
    EXPECT_TRUE(g->activeSelf()) << toString(m);
    EXPECT_TRUE(goal().leftFlag) << toString(m);
  }
  for (Mode m : {Mode::Cheer, Mode::StartRun, Mode::startEnemyRun, Mode::EnemyCheer,
                 Mode::TurnOffeverything, Mode::VictoryCheer, Mode::Start}) {
    setUpMode(modes(), Mode::Defend);
    goal().Defend(Dir::RightTop);
    goal().DefendNow();
    setUpMode(modes(), m);
    EXPECT_FALSE(g->activeSelf()) << toString(m);
    EXPECT_EQ(flags(), (Flags{})) << toString(m);
    EXPECT_EQ(controllerFlags(), (Flags{})) << toString(m);
    EXPECT_TRUE(keeper().getBool("reset")) << toString(m);
  }

  setUpMode(modes(), Mode::Defend);
  approach->enabled = true;
  setUpMode(modes(), Mode::Run);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_FALSE(goal().goalCamera->activeSelf());
  EXPECT_FALSE(approach->enabled);
}

// After a save the round goes on straight to the next run: the keeper must not come into
// view still lying in that dive.
TEST_F(Keeper, NextRunShowsTheKeeperStanding) {
  runToDefend();
  goal().Defend(Dir::Left);
  goal().DefendNow();
  frames(30);
  ASSERT_EQ(keeper().currentState(), "DiveLeftBottom");
  setUpMode(modes(), Mode::Run);
  EXPECT_EQ(flags(), (Flags{}));
  goal().gameObject()->setActive(true);  // as the goal comes into view
  frames(1);
  EXPECT_EQ(keeper().currentState(), "Idle");
}

// The goal stands as far from the shooting spot in Defend as the run's approach leaves it.
TEST_F(Keeper, DefendGoalStandsWhereTheApproachStops) {
  runToGoal();
  const platform::Vec3 atGoal = goal().gameObject()->position();
  const platform::Vec3 defendAt = goal().defaultPos->position();
  EXPECT_NEAR(atGoal.x, defendAt.x, 1e-4f);
  EXPECT_NEAR(atGoal.z, defendAt.z, 0.25f);
  const float distance = atGoal.z - ball().gameObject()->position().z;
  EXPECT_GT(distance, 6);
  EXPECT_LT(distance, 12);
}

using EmptyCameraTest = PlayScreenTest;

TEST_F(EmptyCameraTest, OnlyInTournamentSelection) {
  platform::GameObject* cam = engine.findComponent<EmptyCamera>()->gameObject();
  for (int m = 0; m < 12; ++m) {
    const Mode mode = static_cast<Mode>(m);
    setUpMode(modes(), mode);
    EXPECT_EQ(cam->activeSelf(), mode == Mode::TurnOffeverything) << toString(mode);
  }
}

}  // namespace
}  // namespace playertest
