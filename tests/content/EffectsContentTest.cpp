// The moments the screen dresses up, on the play screen as built: confetti over a won final
// only, dust and a camera shake at a tackle, a slow-down asked for at a goal or a save.
#include <gtest/gtest.h>

#include "content/Pictures.h"
#include "core/ObjectPoolManager.h"
#include "match/MatchFixture.h"
#include "player/Ball.h"
#include "support/Modes.h"

namespace {

class EffectsContentTest : public MatchFixture {
 protected:
  template <class T>
  T* component(const char* object) {
    for (const auto& o : engine.objects())
      if (o->name == object)
        if (T* c = o->getComponent<T>()) return c;
    return nullptr;
  }
  platform::ParticleSystem& confetti() { return *component<platform::ParticleSystem>("Confetti"); }
  bool playing(const platform::ParticleSystem& ps) {
    return ps.isPlaying(ps.clockTime(engine.clock()));
  }
};

TEST_F(EffectsContentTest, ConfettiRainsOnAWonFinalOnlyInTheWinnersColours) {
  struct Case {
    int competition;  // 0: a friendly
    Levels stage;
    int player, enemy;
    bool confetti;
  };
  const Case cases[] = {
      {3, Levels::Final, 2, 1, true},       // a won final
      {3, Levels::Final, 1, 2, false},      // a lost final
      {3, Levels::Semifinal, 3, 0, false},  // a won semi-final
      {0, Levels::Friendly, 4, 0, false},   // a won friendly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.competition << " " << int(c.stage) << " " << c.player);
    confetti().stop();
    countries().PLayerCountry(Country::Aus);
    tm().startTournament(c.competition);
    tm().currentTournamentLevel = c.stage;
    finishMatch(c.player, c.enemy);
    EXPECT_EQ(modes().playMode, Mode::VictoryCheer);
    EXPECT_EQ(playing(confetti()), c.confetti);
    if (!c.confetti) continue;
    const content::KitColours kit = content::kitColours(int(Country::Aus));
    EXPECT_EQ(confetti().palette[0], content::colourOf(kit.shirt));
    EXPECT_EQ(confetti().palette[1], content::colourOf(kit.trim));
    runFor(4);  // it goes on behind the end panel
    EXPECT_TRUE(playing(confetti()));
    setUpMode(modes(), Mode::Start);
    EXPECT_FALSE(playing(confetti())) << "not over the menus";
  }
}

TEST_F(EffectsContentTest, ATackleShakesTheRunCameraAndRaisesDustWhileTheGameIsFrozen) {
  auto& dust = *component<platform::ParticleSystem>("TackleDust");
  auto& shake = *component<platform::CameraShake>("PlayerCamera");
  EXPECT_FALSE(playing(dust));
  setUpMode(modes(), Mode::Run);
  runFor(0.5f);
  EXPECT_FALSE(playing(dust)) << "no tackle yet";
  setUpMode(modes(), Mode::collison);
  EXPECT_EQ(engine.clock().timeScale(), 0);
  EXPECT_TRUE(playing(dust));
  const float now = engine.clock().unscaledTime();
  EXPECT_EQ(shake.start, now);
  runFor(0.1f);
  const auto off = shake.offset(engine.clock().unscaledTime());
  EXPECT_NE(off.right + off.up, 0) << "the shake runs on while the game is frozen";
}

TEST_F(EffectsContentTest, ASlidingDefenderSpraysGrassUntilItIsSpawnedAgain) {
  platform::GameObject* defender =
      ObjectPoolManager::Instance(engine)->SpawnFromPool("enemy", {0, 0, 30}, {});
  ASSERT_NE(defender, nullptr);
  platform::ParticleSystem* spray = nullptr;
  for (int i = 0; i < defender->childCount(); ++i)
    if (defender->child(i)->name == "SlideSpray")
      spray = defender->child(i)->getComponent<platform::ParticleSystem>();
  ASSERT_NE(spray, nullptr) << "every copy has its own";
  engine.step();
  EXPECT_FALSE(playing(*spray));
  defender->getComponent<platform::Animator>()->setBool("slide", true);
  engine.step();
  EXPECT_TRUE(playing(*spray));
  // The pool hands its copies out in turn: round to this one again.
  for (int i = 0; i < 20; ++i)
    if (ObjectPoolManager::Instance(engine)->SpawnFromPool("enemy", {0, 0, 30}, {}) == defender)
      break;
  engine.step();
  EXPECT_FALSE(playing(*spray)) << "spawned again, it runs";
}

TEST_F(EffectsContentTest, AGoalOrASaveAsksForOneSlowDown) {
  auto& slow = *component<platform::SlowMotion>("Effects");
  Ball& ball = *engine.findComponent<Ball>();
  runFor(0.2f);
  EXPECT_EQ(slow.requests, 0u) << "a ball at rest is no moment";
  ball.triggerValid = false;  // as a shot's goal or keeper contact leaves it
  engine.step();
  EXPECT_EQ(slow.requests, 1u);
  runFor(0.5f);
  EXPECT_EQ(slow.requests, 1u) << "once a shot";
  ball.triggerValid = true;  // the next shot
  engine.step();
  ball.triggerValid = false;
  engine.step();
  EXPECT_EQ(slow.requests, 2u);
}

}  // namespace
