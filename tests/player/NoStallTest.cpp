// Whatever the user does (no swipe, a swipe during the roll, during the clock, after the
// release, in any direction, at any difficulty), every shot of both modes ends in an
// outcome within a few seconds: a round never stalls in Goal or Defend.
#include <random>

#include "match/MatchManager.h"
#include "player/PlayerFixture.h"

namespace playertest {
namespace {

using NoStall = PlayScreenTest;

TEST_F(NoStall, EveryShotEndsInAnOutcome) {
  std::mt19937 pick(11);
  auto chance = [&](int n) { return static_cast<int>(pick() % static_cast<unsigned>(n)); };
  enum When { Never, Early, DuringClock, Late };
  // Runs up to the moment of the swipe; false if that moment never came.
  auto reach = [&](When w, float earlyStep) {
    if (w == Never) return true;
    if (w == Early) return runFor(earlyStep * static_cast<float>(chance(10))), true;
    if (!runUntil([&] { return clockRunning(); }, 2)) return false;
    return w != Late || runUntil([&] { return !clockRunning(); }, 3);
  };
  constexpr int kRounds = 30;
  int saved = 0, scored = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    MatchManager::Instance(engine)->roundsRemaining = 2;
    setLevel(static_cast<Level>(chance(4)));

    // The player's shot.
    runToGoal();
    const When shoot = static_cast<When>(chance(4));
    const Dir aim = static_cast<Dir>(chance(6));
    ASSERT_TRUE(reach(shoot, 0.05f));
    if (shoot != Never) swipe(aim);
    ASSERT_TRUE(runUntil([&] { return mode() != Mode::Goal; }, 4)) << "stalled in Goal";
    if (mode() == Mode::Cheer) ++scored;

    // The opponent's shot.
    ASSERT_TRUE(runUntil([&] { return mode() == Mode::Defend; }, 10));
    const When dive = static_cast<When>(chance(4));
    ASSERT_TRUE(reach(dive, 0.1f));
    if (dive != Never) swipe(static_cast<Dir>(chance(6)));
    platform::GameObject* pass = screen.panel("ballPassPanel");
    ASSERT_TRUE(runUntil([&] { return mode() != Mode::Defend || pass->activeSelf(); }, 5))
        << "stalled in Defend";
    if (pass->activeSelf()) ++saved;
    pass->setActive(false);
    engine.clock().setTimeScale(1);
  }
  // The mix reached every outcome.
  EXPECT_GT(saved, 0);
  EXPECT_GT(scored, 0);
  EXPECT_GT(recorder.count("flash", "FAILED !"), 0);  // the diver took the ball
}

}  // namespace
}  // namespace playertest
