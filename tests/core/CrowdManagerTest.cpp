/*
 * Runs the crowd manager beside a real mode machine to check which group shows in which mode, when
 * an interlude ends by itself and what a skip does. Control goes round in a circle: a test asks
 * for a mode, the machine tells the crowd manager through playModeEvent, and the crowd manager
 * asks the machine for the next mode when its time is up or skipPressed is called. The timing
 * tests stop shortly before and shortly after a deadline, counted in frames of a sixtieth of a
 * second.
 */
#include "core/CrowdManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "CoreFixture.h"
#include "support/Modes.h"

namespace {
using coretest::runSeconds;
using Mode = CentralModeManager::PlayMode;

// Counts activations: tells whether a group was switched on afresh.
class EnableProbe : public platform::Behaviour<EnableProbe> {
 public:
  // The build may already activate the group, so a test compares this count with an earlier
  // reading and not with a fixed number.
  int enabled = 0;
  void onEnable() override { ++enabled; }
};

// The mode machine and the crowd manager with its four groups, nothing else.
class Interludes : public ::testing::Test {
 protected:
  platform::Engine engine{7};
  CentralModeManager* central = nullptr;
  CrowdManager* crowd = nullptr;
  EnableProbe* cheerProbe = nullptr;

  void build(int squad) {
    // All members share this controller, which only declares the "cheer" parameter; the number
    // drawn is kept by each Animator.
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->params = {{platform::AnimParam::Int, "cheer", 0}};
    engine.beginBuild();
    coretest::addPresentation(engine);
    central = engine.createObject("Central")->addComponent<CentralModeManager>();
    platform::GameObject* own = engine.createObject("Crowd");
    crowd = own->addComponent<CrowdManager>();
    // The groups are children of the crowd's own object, so switching that object off hides all of
    // them at once.
    crowd->startRun = engine.createObject("startRun", own);
    crowd->cheer = engine.createObject("cheer", own);
    crowd->startPlayer = engine.createObject("startPlayer", own);
    crowd->matchCaptains = engine.createObject("matchCaptains", own);
    cheerProbe = crowd->cheer->addComponent<EnableProbe>();
    for (int i = 0; i < squad; ++i)
      engine.createObject("member", crowd->cheer)
          ->addComponent<platform::Animator>()
          ->setController(controller);
    // The only link from the machine to the crowd manager; without it no group would follow a mode
    // and no interlude would start its timing.
    central->playModeEvent.addListener(crowd, &CrowdManager::setMode);
    engine.endBuild();
    engine.step();
  }
  void SetUp() override { build(3); }
  Mode mode() const { return central->playMode; }
  // Asks for the state in the hierarchy, so a group whose parent is off counts as off whatever its
  // own flag says.
  bool on(platform::GameObject* o) const { return o->activeInHierarchy(); }
};

TEST_F(Interludes, KickOffEndsAfterThreeSecondsOfGameTime) {
  setUpMode(*central, Mode::StartRun);
  runSeconds(engine, 2.9f);
  EXPECT_EQ(mode(), Mode::StartRun);
  // 174 frames and then 12 more make 186, or 3.1 s, just past the 180 frames of the kick-off.
  runSeconds(engine, 0.2f);
  EXPECT_EQ(mode(), Mode::Run);
}

TEST_F(Interludes, FrozenGameTimeHoldsTheKickOff) {
  setUpMode(*central, Mode::StartRun);
  engine.clock().setTimeScale(0);  // the pass-choice panel is up
  // runSeconds counts frames, so this steps 600 of them while no game time passes. The kick-off
  // therefore still has its full 3 s to run afterwards.
  runSeconds(engine, 10);
  EXPECT_EQ(mode(), Mode::StartRun);
  engine.clock().setTimeScale(1);
  runSeconds(engine, 3.1f);
  EXPECT_EQ(mode(), Mode::Run);
}

TEST_F(Interludes, CheerLeadsToTheOpponentsTurnThenToDefend) {
  setUpMode(*central, Mode::Cheer);
  runSeconds(engine, 4.9f);
  EXPECT_EQ(mode(), Mode::Cheer);
  runSeconds(engine, 0.2f);
  EXPECT_EQ(mode(), Mode::startEnemyRun);
  // The cheer ended at about 5 s, so the opponent's turn is already about 0.1 s old here. It
  // reaches 2.9 s now and 3.1 s after the next run.
  runSeconds(engine, 2.8f);
  EXPECT_EQ(mode(), Mode::startEnemyRun);
  runSeconds(engine, 0.2f);
  EXPECT_EQ(mode(), Mode::Defend);
}

TEST_F(Interludes, SkipGoesOneInterludeAtATimeAndStaleCallsDoNothing) {
  setUpMode(*central, Mode::Cheer);
  // With 1 s gone, the cheer's call is due in 4 s and the opponent's 3 s after the first skip, so
  // the 6 s run below passes both.
  runSeconds(engine, 1);
  crowd->skipPressed();
  EXPECT_EQ(mode(), Mode::startEnemyRun);  // not on into Defend
  crowd->skipPressed();
  EXPECT_EQ(mode(), Mode::Defend);
  // The cheer's 5 s and the opponent's 3 s calls come due in Defend and change nothing.
  runSeconds(engine, 6);
  EXPECT_EQ(mode(), Mode::Defend);
}

TEST_F(Interludes, SkipActsOnlyInItsInterludes) {
  struct Case {
    Mode from, after;
  };
  for (const Case& c : {Case{Mode::StartRun, Mode::Run}, Case{Mode::startEnemyRun, Mode::Defend},
                        Case{Mode::VictoryCheer, Mode::VictoryCheer}, Case{Mode::Run, Mode::Run},
                        Case{Mode::Goal, Mode::Goal}, Case{Mode::Start, Mode::Start}}) {
    // Gives each case the same starting point. No frame is stepped in this loop, so a change after
    // skipPressed comes from the skip and not from a timer.
    setUpMode(*central, Mode::TurnOffeverything);
    setUpMode(*central, c.from);
    crowd->skipPressed();
    EXPECT_EQ(mode(), c.after) << toString(c.from);
  }
}

TEST_F(Interludes, GroupsFollowTheMode) {
  setUpMode(*central, Mode::Start);
  EXPECT_TRUE(on(crowd->startPlayer));
  EXPECT_FALSE(on(crowd->cheer));
  EXPECT_FALSE(on(crowd->startRun));

  setUpMode(*central, Mode::StartRun);
  EXPECT_TRUE(on(crowd->startRun));
  EXPECT_FALSE(on(crowd->startPlayer));
  EXPECT_FALSE(on(crowd->cheer));

  setUpMode(*central, Mode::Run);
  // Run switches off the crowd's own object, yet EnemyCheer below brings it back: setMode has to
  // work while its object is inactive.
  EXPECT_FALSE(crowd->gameObject()->activeSelf());

  setUpMode(*central, Mode::EnemyCheer);
  EXPECT_TRUE(on(crowd->cheer));
  EXPECT_FALSE(on(crowd->startRun));
}

TEST_F(Interludes, CaptainsShowAloneAndLeaveAtTheNextMode) {
  setUpMode(*central, Mode::Start);
  // Start's own group is showing at this moment, so the call must switch that off as well as the
  // captains on.
  crowd->SetMatchStartCaptains(true);
  EXPECT_TRUE(on(crowd->matchCaptains));
  EXPECT_FALSE(on(crowd->startPlayer));
  EXPECT_FALSE(on(crowd->cheer));
  EXPECT_FALSE(on(crowd->startRun));
  setUpMode(*central, Mode::StartRun);
  EXPECT_FALSE(on(crowd->matchCaptains));
}

TEST_F(Interludes, VictoryRestartsTheSquadEvenWhenItWasShowing) {
  setUpMode(*central, Mode::Cheer);
  const int before = cheerProbe->enabled;
  setUpMode(*central, Mode::VictoryCheer);
  EXPECT_TRUE(on(crowd->cheer));
  // The group was already on, so the count rises only if it is switched off and on again; left
  // alone it would stay at before.
  EXPECT_EQ(cheerProbe->enabled, before + 1);
}

class BigSquad : public Interludes {
 protected:
  // Twelve members instead of three, so the ranges grow from 0 to 3 for member 0 up to 0 to 80 for
  // member 11.
  void SetUp() override { build(12); }
};

TEST_F(BigSquad, MemberIDrawsFromZeroToThreePlusSevenI) {
  // The same seeded source, drawn in child order with the growing ranges.
  for (std::uint64_t seed : {1u, 2u, 99u}) {
    engine.random().reseed(seed);
    // A second generator with the same seed predicts each draw. One extra draw, or members visited
    // in another order, would shift the values and fail the comparison.
    platform::Random expected(seed);
    crowd->setCheeringSquad();
    for (int i = 0; i < 12; ++i) {
      const int v = crowd->cheer->child(i)->getComponent<platform::Animator>()->getInteger("cheer");
      EXPECT_EQ(v, expected.range(0, 3 + 7 * i)) << "member " << i;
    }
  }
}

}  // namespace
