// The game-flow core on the real play screen: swipes through pointer routing, the
// opponent's-turn announcement, the winner's crowd, and interludes inside a real match.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "core/CrowdManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TouchInputManager.h"
#include "match/InterLevelManager.h"
#include "match/MatchManager.h"
#include "player/PlayerManager.h"
#include "presentation/DressManager.h"
#include "support/Modes.h"
#include "support/PlayScreenFixture.h"

namespace {
using coretest::runSeconds;
using Mode = CentralModeManager::PlayMode;
using platform::PointerEvent;

// Input here is real: events are queued on the engine's UI and take effect when the engine steps,
// so every helper steps after acting and a test can read the result at once.
class CoreOnScreen : public testsupport::PlayScreenFixture {
 protected:
  // A six-move swipe of 120 px from (360, 500), as the script's `swipe` does.
  void swipe(float dx, float dy) {
    engine.ui().queue({PointerEvent::Press, {360, 500}});
    engine.step();
    for (int i = 1; i <= 6; ++i) {
      // Multiplying before dividing keeps the path in floats: with dx = -120 the third move is at
      // x = 300 and the sixth at 240. That is also the release point, so letting go adds no
      // movement of its own.
      engine.ui().queue({PointerEvent::Move, {360 + dx * i / 6, 500 + dy * i / 6}});
      engine.step();
    }
    engine.ui().queue({PointerEvent::Release, {360 + dx, 500 + dy}});
    engine.step();
  }
  void tap(std::string_view binding) {
    platform::Button* b = engine.ui().findTappable(binding);
    // A failed ASSERT leaves only this helper, not the calling test, so a caller that depends on
    // the tap must check the resulting mode itself.
    ASSERT_NE(b, nullptr) << binding;
    b->click();
    engine.step();
  }
  TrackPos lane() const { return PlayerManager::Instance(engine)->PlayerPos; }
};

TEST_F(CoreOnScreen, CommandSwipesClassifyAsNamed) {
  struct Case {
    float dx, dy;
    TouchInputManager::Direction expected;
  };
  using D = TouchInputManager::Direction;
  const float k = 84.85f;  // 120 px at 45 deg
  // The swipes share one engine with no reset between them. Positive dy is upwards, and the
  // direction can be read after the release because ending a drag leaves CurrentDir as it was.
  for (const Case& c :
       {Case{120, 0, D::Right}, Case{-120, 0, D::Left}, Case{0, 120, D::Top},
        Case{0, -120, D::Bottom}, Case{k, k, D::RightTop}, Case{-k, k, D::LeftTop}}) {
    swipe(c.dx, c.dy);
    EXPECT_EQ(TouchInputManager::Instance(engine)->CurrentDir, c.expected) << toString(c.expected);
  }
}

TEST_F(CoreOnScreen, SwipesChangeLanesOnlyInTheRun) {
  setUpMode(modes(), Mode::StartRun);
  swipe(-120, 0);
  // Half a second gives an accepted lane change time to show, so an unchanged lane means the swipe
  // was ignored.
  runSeconds(engine, 0.5f);
  EXPECT_EQ(lane(), TrackPos::center);  // the kick-off takes no swipes

  runSeconds(engine, 3);
  // The kick-off must have passed into Run by itself; otherwise the next swipe would test the
  // wrong mode.
  ASSERT_EQ(modes().playMode, Mode::Run);
  swipe(-120, 0);
  runSeconds(engine, 0.5f);
  EXPECT_EQ(lane(), TrackPos::left);

  // After a tackle, dribbling on still takes swipes.
  setUpMode(modes(), Mode::collison);
  setUpMode(modes(), Mode::resumeRun);
  // The player is still in the left lane from the earlier swipe, so one swipe to the right ends in
  // the center.
  swipe(120, 0);
  runSeconds(engine, 0.5f);
  EXPECT_EQ(lane(), TrackPos::center);

  setUpMode(modes(), Mode::Cheer);
  // From the center an accepted swipe would lead to the right lane, so staying in the center
  // proves that the cheer ignores it.
  swipe(120, 0);
  runSeconds(engine, 0.5f);
  EXPECT_EQ(lane(), TrackPos::center);
}

TEST_F(CoreOnScreen, OpponentsTurnIsAnnouncedByFullName) {
  setUpMode(modes(), Mode::startEnemyRun);
  EXPECT_EQ(recorder.count("flash", "Australia's turn"), 1);
  // A country without a full name still gets the turn announced.
  setUpMode(modes(), Mode::Defend);
  InterLevelManager::Instance(engine)->enemyCountry = static_cast<Country>(9);
  setUpMode(modes(), Mode::startEnemyRun);
  // The count is one although "Australia's turn" was flashed earlier, because the whole text is
  // compared: here the name in front is empty.
  EXPECT_EQ(recorder.count("flash", "'s turn"), 1);
}

TEST_F(CoreOnScreen, TheWinnersCrowdCheersAtTheEnd) {
  DressManager& dress = *DressManager::Instance(engine);
  platform::GameObject* member = CrowdManager::Instance(engine)->cheer->child(0);
  auto kitOf = [&](platform::GameObject* figure) {
    return figure->child(DressManager::kBodyChild)
        ->getComponentInChildren<platform::MeshRenderer>()
        ->material.mainTexture;
  };
  struct Case {
    int player, enemy;
    Country crowd;
  };
  // A draw dresses the crowd like a defeat: 2-2 and 1-2 both give Aus, and only a player score
  // above the enemy's, as in 3-2, gives India.
  for (const Case& c :
       {Case{2, 2, Country::Aus}, Case{3, 2, Country::India}, Case{1, 2, Country::Aus}}) {
    setUpMode(modes(), Mode::Start);
    modes().playerScore = c.player;
    modes().enemyScore = c.enemy;
    // Both scores must be set before this mode is entered, since the kit is checked straight
    // afterwards without a frame in between.
    setUpMode(modes(), Mode::VictoryCheer);
    EXPECT_EQ(kitOf(member), *dress.getDress(c.crowd)) << c.player << "-" << c.enemy;
  }
}

TEST_F(CoreOnScreen, SkippedOpponentsCheerEndsTheRoundOnce) {
  tap("FrontLevelManager.handlePlayButtonPressed");
  tap("TournamentManager.startTournament(0)");
  runSeconds(engine, 1);
  tap("MatchStartPanel.startMatch");
  ASSERT_EQ(modes().playMode, Mode::StartRun);
  // Taken after the match has started, so the checks below measure only what the cheer takes off.
  const int rounds = MatchManager::Instance(engine)->roundsRemaining;

  setUpMode(modes(), Mode::EnemyCheer);
  // The skip acts within the call: the next mode and the lower round count are checked with no
  // step in between.
  CrowdManager::Instance(engine)->skipPressed();
  EXPECT_EQ(modes().playMode, Mode::StartRun);
  EXPECT_EQ(MatchManager::Instance(engine)->roundsRemaining, rounds - 1);
  // The cheer's own 5 s call comes due later and finds another mode.
  engine.clock().setTimeScale(1);
  // Six seconds outlast the pending call. If it ended the round again, the count would be rounds -
  // 2.
  runSeconds(engine, 6);
  EXPECT_EQ(MatchManager::Instance(engine)->roundsRemaining, rounds - 1);
}

TEST_F(CoreOnScreen, EveryPoolTheGameSpawnsFromExists) {
  ObjectPoolManager& pools = *ObjectPoolManager::Instance(engine);
  for (const char* tag :
       {"enemy", "collisionPuff", "flash", "gold", "silver", "bronze", "FireWorks1", "FireWorks2"})
    EXPECT_FALSE(pools.getWholeList(tag).empty()) << tag;
  EXPECT_GE(pools.getWholeList("flash").size(), 5u);
}

}  // namespace
