// The ball's flight and the outcome of every contact, and the kick-off relay.
#include <string>

#include "core/CrowdManager.h"
#include "match/MatchManager.h"
#include "player/PlayerFixture.h"
#include "player/ballChipper.h"
#include "support/Modes.h"

namespace playertest {
namespace {

class BallTest : public PlayScreenTest {
 protected:
  platform::GameObject* b() { return ball().gameObject(); }
  // A body with a tag, for contacts told straight to the ball.
  platform::TriggerVolume* body(const char* tag) {
    platform::GameObject* o = engine.createObject(std::string("Probe_") + tag);
    o->tag = tag;
    o->setActive(false);  // out of the contact system's way
    return o->addComponent<platform::TriggerVolume>();
  }
};

TEST_F(BallTest, FlightReachesTheTargetThenClearsIt) {
  setUpMode(modes(), Mode::Cheer);  // a mode nothing in the scene reacts to each frame
  b()->setActive(true);
  b()->setParent(nullptr);
  b()->setPosition({0, 0.1f, 0});
  const platform::Vec3 to{3, 0.1f, 6};
  ball().Target(to);
  ball().shootNow(2);  // 0.5 s at ballSpeed 1
  EXPECT_TRUE(ball().triggerValid);
  frames(15);
  EXPECT_NEAR(b()->position().x, 1.5f, 0.01f);
  EXPECT_NEAR(b()->position().z, 3.0f, 0.02f);
  runUntil([&] { return ball().count >= 1; }, 1);
  EXPECT_TRUE(approxEqual(b()->position(), to));
  EXPECT_TRUE(approxEqual(ball().target, to));  // cleared one step later
  frames(1);
  EXPECT_TRUE(ball().target.isZero());
  frames(30);
  EXPECT_TRUE(approxEqual(b()->position(), to));

  // Writing the target stops a flight where the ball is.
  ball().Target({0, 0.1f, 0});
  ball().shootNow(1);
  frames(10);
  const platform::Vec3 mid = b()->position();
  ball().Target(to);
  frames(10);
  EXPECT_TRUE(approxEqual(b()->position(), mid));

  // No target: nothing is launched or re-armed.
  ball().resetBall();
  ball().triggerValid = false;
  ball().speedFactor = 3;
  ball().shootNow(1.2f);
  EXPECT_FALSE(ball().triggerValid);
  EXPECT_GE(ball().count, 1);
  EXPECT_FLOAT_EQ(ball().speedFactor, 3);
}

// Every contact rule: the flashed text, the score, the next step after its delay, and the
// trigger gate.
TEST_F(BallTest, ContactOutcomes) {
  const struct {
    const char* tag;
    Mode mode;
    const char* flash;
    int playerGoals, enemyGoals;
    float delay;
    Mode next;  // collison: the round ends with the ball caught (pass choice shown)
    bool gated;
  } table[] = {
      {"goalie", Mode::Goal, "FAILED!", 0, 0, 0.5f, Mode::startEnemyRun, true},
      {"goalie", Mode::Defend, "SUCCESS!", 0, 0, 0.5f, Mode::collison, true},
      {"goal", Mode::Goal, "GOAL !", 1, 0, 0.5f, Mode::Cheer, true},
      {"goal", Mode::Defend, "MISSED !", 0, 1, 0.5f, Mode::EnemyCheer, true},
      {"diver", Mode::Goal, "FAILED !", 0, 0, 0.8f, Mode::startEnemyRun, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.tag) + " in " + toString(row.mode));
    MatchManager::Instance(engine)->roundsRemaining = 2;
    screen.panel("ballPassPanel")->setActive(false);
    // The last row's interlude would end in this row's mode: the rows run closer together
    // than interludes last.
    engine.scheduler().cancelAll(CrowdManager::Instance(engine));
    setUpMode(modes(), Mode::Start);
    setUpMode(modes(), row.mode);
    modes().playerScore = modes().enemyScore = 0;
    // In flight, away from the stick.
    b()->setActive(true);
    const platform::Vec3 from = b()->position();
    ball().Target(from + platform::Vec3{0, 0, 5});
    ball().shootNow(1.2f);
    frames(5);
    const platform::Vec3 at = b()->position();
    recorder.clear();

    platform::TriggerVolume* other = body(row.tag);
    ball().onTriggerEnter(*other);
    EXPECT_EQ(recorder.count("flash", row.flash), 1);
    EXPECT_EQ(modes().playerScore, row.playerGoals);
    EXPECT_EQ(modes().enemyScore, row.enemyGoals);
    EXPECT_EQ(recorder.count("sound", "ballGoalieHit"), std::string(row.tag) == "goalie" ? 1 : 0);
    frames(2);
    if (row.gated) {
      EXPECT_TRUE(approxEqual(b()->position(), at));  // stops where it touched
    }

    // A second touch counts again only where the rule is not gated.
    ball().onTriggerEnter(*other);
    EXPECT_EQ(recorder.count("flash", row.flash), row.gated ? 1 : 2);

    runFor(row.delay - 0.05f);
    EXPECT_EQ(mode(), row.mode);
    runFor(0.1f);
    if (row.next == Mode::collison) {
      EXPECT_TRUE(screen.panel("ballPassPanel")->activeSelf());
      EXPECT_EQ(MatchManager::Instance(engine)->roundsRemaining, 1);
    } else {
      EXPECT_EQ(mode(), row.next);
    }
    EXPECT_TRUE(ball().Target().isZero());
    EXPECT_TRUE(approxEqual(b()->position(), pm().ballPosition->position()));
  }
  // Other bodies are ignored.
  recorder.clear();
  ball().triggerValid = true;
  ball().onTriggerEnter(*body("Player"));
  ball().onTriggerEnter(*body("enemy"));
  EXPECT_EQ(recorder.count("flash"), 0);
  EXPECT_TRUE(ball().triggerValid);
}

class KickOff : public PlayScreenTest {
 protected:
  ballChipper& chipper() { return *engine.findComponent<ballChipper>(); }
  platform::GameObject* passPanel() { return screen.panel("ballPassPanel"); }
};

TEST_F(KickOff, PassChoiceOnlyInLaterKickOffs) {
  const struct {
    Mode mode;
    int roundsRemaining;
    bool offered;
  } table[] = {{Mode::StartRun, 2, false},
               {Mode::StartRun, 1, true},
               {Mode::StartRun, 0, true},
               {Mode::startEnemyRun, 1, false},
               {Mode::Run, 1, false}};
  for (const auto& row : table) {
    passPanel()->setActive(false);
    engine.clock().setTimeScale(1);
    setUpMode(modes(), row.mode);
    MatchManager::Instance(engine)->roundsRemaining = row.roundsRemaining;
    chipper().EnableBallPass();
    EXPECT_EQ(passPanel()->activeSelf(), row.offered) << toString(row.mode);
    EXPECT_EQ(engine.clock().timeScale(), row.offered ? 0 : 1) << toString(row.mode);
  }
}

// The kicker's animation plays once per kick-off: the chip's sound, then the pass choice
// before the interlude's 3 s are up.
TEST_F(KickOff, KickerChipsOncePerKickOff) {
  MatchManager::Instance(engine)->roundsRemaining = 1;
  setUpMode(modes(), Mode::StartRun);
  runFor(1.0f);
  EXPECT_EQ(recorder.count("sound", "ballHockeyHit"), 1);
  runFor(0.5f);
  EXPECT_TRUE(passPanel()->activeSelf());
  EXPECT_EQ(engine.clock().timeScale(), 0);
  engine.clock().setTimeScale(1);
  runFor(3);
  EXPECT_EQ(recorder.count("sound", "ballHockeyHit"), 1);

  // The next kick-off plays it again.
  setUpMode(modes(), Mode::Cheer);
  setUpMode(modes(), Mode::startEnemyRun);
  runFor(1.5f);
  EXPECT_EQ(recorder.count("sound", "ballHockeyHit"), 2);
}

}  // namespace
}  // namespace playertest
