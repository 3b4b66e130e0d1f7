/*
 * Drives the mode machine through its changes on a small engine and compares what two listening
 * probes hear, what the event recorder logs and what the clock and score show. The ordinary cases
 * go through setUpMode, which reaches Goal from the starting mode without the error a direct
 * SetMode raises for that change. The tests about such errors call SetMode themselves, once with
 * fatal checks in a child process and once with checks that only log. Mode, score and time scale
 * live on in the engine for a whole test, so loops over cases put back what their expectations
 * depend on.
 */
#include "core/CentralModeManager.h"

#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/PlayFlow.h"
#include "platform/Check.h"
#include "support/Modes.h"

namespace {
using coretest::ModeProbe;
using testsupport::EventRecorder;
using Mode = CentralModeManager::PlayMode;

// The mode machine with two listeners and nothing else.
class ModeMachine : public ::testing::Test {
 protected:
  platform::Engine engine{7};
  EventRecorder rec;
  CentralModeManager* central = nullptr;
  ModeProbe* first = nullptr;
  ModeProbe* second = nullptr;

  void SetUp() override {
    engine.subscribe(&rec);
    // Set to a different value before the build, so the 60 checked later must have been written
    // during the build or the first frame.
    engine.clock().targetFrameRate = 30;
    engine.beginBuild();
    coretest::addPresentation(engine);
    central = engine.createObject("Central")->addComponent<CentralModeManager>();
    first = engine.createObject("first")->addComponent<ModeProbe>();
    second = engine.createObject("second")->addComponent<ModeProbe>();
    // The order of registration matters: the order test expects first to be told before second.
    central->playModeEvent.addListener(first, &ModeProbe::setMode);
    central->playModeEvent.addListener(second, &ModeProbe::setMode);
    central->playModeEvent.addListener(first, &ModeProbe::setMode);  // a repeated wiring
    engine.endBuild();
    engine.step();
    // Drops what the build and the first frame logged, so the tests count only events they cause.
    rec.events.clear();
  }
  // rec is declared after engine and so destroyed before it; without this the engine would still
  // hold the recorder's address while it is being destroyed itself.
  void TearDown() override { engine.unsubscribe(&rec); }
};

TEST_F(ModeMachine, StartsInCollisonWithTheFrameRateTargetSet) {
  EXPECT_EQ(CentralModeManager::Instance(engine), central);
  EXPECT_EQ(central->playMode, Mode::collison);
  EXPECT_EQ(central->playMode, flow::kBuiltIn) << "the flow starts where a screen does";
  EXPECT_EQ(engine.clock().targetFrameRate, 60);
}

TEST_F(ModeMachine, RepeatedRequestIsIgnoredAsAWhole) {
  setUpMode(*central, Mode::Goal);
  setUpMode(*central, Mode::Goal);
  EXPECT_EQ(first->heard, (std::vector<Mode>{Mode::Goal}));
  EXPECT_EQ(second->heard, (std::vector<Mode>{Mode::Goal}));
  EXPECT_EQ(rec.texts("mode"), (std::vector<std::string>{"Goal"}));
}

TEST_F(ModeMachine, InitialCollisonRequestLeavesTheClockAlone) {
  engine.clock().setTimeScale(0.5f);
  // Setting the scale may log an event of its own, which must not count against the empty log
  // expected below.
  rec.events.clear();
  // The machine already stands in collison, so this is a repeated request. A real change to
  // collison would set the scale to 0; the 0.5 that remains shows that the side effects are
  // skipped as well.
  setUpMode(*central, Mode::collison);
  EXPECT_TRUE(first->heard.empty());
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.5f);
  EXPECT_TRUE(rec.events.empty());
}

TEST_F(ModeMachine, ModeEventThenListenersInOrderThenSideEffects) {
  // Leaves collison first, since asking for the mode the machine is already in would produce no
  // events to put in order.
  setUpMode(*central, Mode::Run);
  rec.events.clear();
  setUpMode(*central, Mode::collison);

  std::vector<std::string> order;
  for (const auto& e : rec.events) order.push_back(e.type + ":" + e.text);
  ASSERT_GE(order.size(), 4u);
  EXPECT_EQ(order[0], "mode:collison");
  EXPECT_EQ(order[1], "probe:first");  // a repeated registration is still told once
  EXPECT_EQ(order[2], "probe:second");
  // rfind with position 0 can only match at the start, so this checks the event's type and leaves
  // its text open.
  EXPECT_EQ(order[3].rfind("timescale", 0), 0u);
  // Listeners already see the new mode, and not yet its side effects.
  EXPECT_EQ(first->modeSeen.back(), Mode::collison);
  // The probe read 1 during its call, while the clock shows 0 once setUpMode is back: the freeze
  // comes after the listeners.
  EXPECT_FLOAT_EQ(first->timeScaleSeen.back(), 1.0f);
  EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0f);
}

// A listener that asks for another mode while it hears one.
class Meddler : public platform::Behaviour<Meddler> {
 public:
  // Must be set before Start is announced, because setMode uses it without a check.
  CentralModeManager* central = nullptr;
  void setMode(Mode m) {
    if (m == Mode::Start) central->SetMode(Mode::TurnOffeverything);
  }
};

// Runs `change` with checks that only log, as in a release game; returns what they logged.
template <class F>
std::string asInARelease(F change) {
  // This setting belongs to no engine, so it is put back before returning; the EXPECT_DEATH checks
  // rely on failed checks being fatal.
  platform::setChecksFatal(false);
  testing::internal::CaptureStderr();
  change();
  const std::string logged = testing::internal::GetCapturedStderr();
  platform::setChecksFatal(true);
  return logged;
}

TEST_F(ModeMachine, AChangeTheFlowDoesNotDeclareIsAProgrammerErrorStillMadeInARelease) {
  // EXPECT_DEATH runs the call in a child process, so here the machine is still in collison and
  // the same change can be made again below.
  EXPECT_DEATH(central->SetMode(Mode::Goal),
               "programmer error.*the change from collison to Goal is not in the flow");
  const std::string logged = asInARelease([&] { central->SetMode(Mode::Goal); });
  EXPECT_NE(logged.find("the change from collison to Goal is not in the flow"), std::string::npos)
      << logged;
  EXPECT_EQ(central->playMode, Mode::Goal);
  EXPECT_EQ(first->heard, (std::vector<Mode>{Mode::Goal}));
  EXPECT_EQ(rec.texts("mode"), (std::vector<std::string>{"Goal"}));
}

TEST_F(ModeMachine, AChangeAskedForInsideAChangeIsAProgrammerErrorStillMadeInARelease) {
  Meddler* meddler = engine.createObject("meddler")->addComponent<Meddler>();
  meddler->central = central;
  // Registered last, so first and second have heard Start before the nested change is asked for.
  // That gives the order Start, TurnOffeverything expected below.
  central->playModeEvent.addListener(meddler, &Meddler::setMode);
  EXPECT_DEATH(central->SetMode(Mode::Start),
               "programmer error.*SetMode\\(TurnOffeverything\\) from inside the change to Start");
  const std::string logged = asInARelease([&] { central->SetMode(Mode::Start); });
  EXPECT_NE(logged.find("SetMode(TurnOffeverything) from inside the change to Start"),
            std::string::npos)
      << logged;
  EXPECT_EQ(central->playMode, Mode::TurnOffeverything);
  EXPECT_EQ(first->heard, (std::vector<Mode>{Mode::Start, Mode::TurnOffeverything}));
  EXPECT_EQ(rec.texts("mode"), (std::vector<std::string>{"Start", "TurnOffeverything"}));
  // Once out of the change, a change is welcome again.
  EXPECT_TRUE(asInARelease([&] { central->SetMode(Mode::StartRun); }).empty());
}

TEST_F(ModeMachine, TimeScaleIsWrittenOnlyByItsThreeModes) {
  struct Case {
    Mode mode;
    float expected;  // from 0.5
  };
  const Case cases[] = {
      {Mode::Run, 0.5f},          {Mode::Goal, 0.5f},
      {Mode::Defend, 0.5f},       {Mode::collison, 0.0f},
      {Mode::resumeRun, 1.0f},    {Mode::Cheer, 0.5f},
      {Mode::StartRun, 0.5f},     {Mode::startEnemyRun, 1.0f},
      {Mode::EnemyCheer, 0.5f},   {Mode::TurnOffeverything, 0.5f},
      {Mode::VictoryCheer, 0.5f},
  };
  for (const Case& c : cases) {
    // Start is none of the cases, so going through it makes each case a real change and not an
    // ignored repeat.
    setUpMode(*central, Mode::Start);
    // Neither 0 nor 1, the two values a mode writes, so a mode that leaves the clock alone shows
    // up as 0.5. It is set after Start and again for each case, or the 1 from resumeRun would
    // carry over into Cheer.
    engine.clock().setTimeScale(0.5f);
    setUpMode(*central, c.mode);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), c.expected) << toString(c.mode);
  }
}

TEST_F(ModeMachine, TackleFreezesAndBothWaysOutUnfreeze) {
  for (Mode out : {Mode::startEnemyRun, Mode::resumeRun}) {
    // The fixture starts in collison, where another request for collison would freeze nothing, so
    // each round enters it from Run.
    setUpMode(*central, Mode::Run);
    setUpMode(*central, Mode::collison);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 0.0f);
    setUpMode(*central, out);
    EXPECT_FLOAT_EQ(engine.clock().timeScale(), 1.0f) << toString(out);
  }
}

TEST_F(ModeMachine, GoalIsCreditedByTheModeItIsScoredIn) {
  struct Case {
    Mode mode;
    int player, enemy;
  };
  for (const Case& c : {Case{Mode::Goal, 1, 0}, Case{Mode::Defend, 0, 1}, Case{Mode::Cheer, 0, 0},
                        Case{Mode::Run, 0, 0}, Case{Mode::EnemyCheer, 0, 0}}) {
    // Without the reset the points would add up, and Defend would show 1-1 after Goal instead of
    // 0-1.
    central->resetScore();
    setUpMode(*central, c.mode);
    central->IncrementScore();
    EXPECT_EQ(central->getPlayerScore(), c.player) << toString(c.mode);
    EXPECT_EQ(central->getEnemyScore(), c.enemy) << toString(c.mode);
  }
}

TEST_F(ModeMachine, OnlyAStrictLeadWins) {
  struct Case {
    int player, enemy;
    bool won;
  };
  for (const Case& c :
       {Case{0, 0, false}, Case{1, 1, false}, Case{3, 2, true}, Case{2, 3, false}}) {
    // Writes the score straight into the fields, so the comparison is tested apart from how goals
    // are credited: 3-2 wins, while 1-1 and 2-3 do not.
    central->playerScore = c.player;
    central->enemyScore = c.enemy;
    EXPECT_EQ(central->didPLayerWon(), c.won) << c.player << "-" << c.enemy;
  }
}

TEST(PlayModeNames, EveryModeHasItsDeclaredNameAndOutOfRangeIsEmpty) {
  EXPECT_STREQ(toString(Mode::collison), "collison");
  EXPECT_STREQ(toString(Mode::TurnOffeverything), "TurnOffeverything");
  EXPECT_STREQ(toString(Mode::Start), "Start");
  // EXPECT_STREQ tells a null pointer from an empty string, so a value outside the enum must give
  // a real, empty name.
  EXPECT_STREQ(toString(static_cast<Mode>(12)), "");
  EXPECT_STREQ(toString(static_cast<Mode>(-1)), "");
}

// Both engines are alive at once, so a machine kept in one global place would wrongly turn up on
// the second; an engine without a machine gives null.
TEST(ModeMachineLifetime, InstanceIsTheOneOnItsOwnEngine) {
  platform::Engine e, other;
  auto* modes = e.createObject("Central")->addComponent<CentralModeManager>();
  EXPECT_EQ(CentralModeManager::Instance(e), modes);
  EXPECT_EQ(CentralModeManager::Instance(other), nullptr);
}

}  // namespace
