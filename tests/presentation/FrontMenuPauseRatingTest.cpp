/*
 * Works the front menu, the pause panel and the rating panel, mostly by tapping buttons by their
 * handler's name, then reads back which panels show, the play mode, the game clock, the stored
 * preferences and the links opened. Choosing a country stores it and repaints the menu at once.
 * Pausing sets the time scale to 0, and it stays there until a resume or a new match puts it back
 * to 1. The rating offer hangs on a won final, on the stored "Ratings" value and on a latch that
 * lasts for the launch.
 */
#include "BuildSettings.h"
#include "PresentationFixture.h"
#include "content/Pictures.h"
#include "core/ObjectPoolManager.h"
#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"
#include "player/PlayerManager.h"
#include "presentation/FrontLevelManager.h"
#include "presentation/PausePanel.h"
#include "presentation/RatingPanel.h"
#include "presentation/RatingPrompt.h"
#include "support/Modes.h"

namespace {

using Levels = TournamentManager::TournamentLevels;
using Type = TournamentManager::TournamentType;

class FrontMenuTest : public PresentationFixture {
 protected:
  InterLevelManager& countries() { return *InterLevelManager::Instance(engine); }
  FrontLevelManager& front() { return *engine.findComponent<FrontLevelManager>(); }
};

TEST_F(FrontMenuTest, FirstLaunchOpensOnTheFrontMenuInStart) {
  EXPECT_TRUE(shown("frontMenu"));
  EXPECT_FALSE(shown("countrySelector"));
  EXPECT_EQ(modes().playMode, Mode::Start);
  EXPECT_EQ(front().selectedCountry->picture, content::flagPicture(0));
  EXPECT_TRUE(engine.ui().findTappable("FrontLevelManager.handlePlayButtonPressed"));
}

TEST_F(FrontMenuTest, ChoosingACountryRepaintsTheFigureAndFlagAtOnce) {
  platform::GameObject* standing = dress().standingPlayer;
  // Counting down makes each choice a change: a fresh install already has country 0, so starting
  // there would pass even if the handler did nothing.
  for (int c = kPlayableCountryCount - 1; c >= 0; --c) {
    ASSERT_TRUE(tap("FrontLevelManager.launchCountrySelector"));
    EXPECT_TRUE(shown("countrySelector"));
    ASSERT_TRUE(tap("FrontLevelManager.handleCSpressed(" + std::to_string(c) + ")")) << c;
    EXPECT_FALSE(shown("countrySelector"));
    EXPECT_EQ(engine.prefs().getInt("PlayerCountry"), c);
    EXPECT_EQ(front().selectedCountry->picture, content::flagPicture(c));
    EXPECT_EQ(bodyOf(standing), content::kitPicture(c));
    EXPECT_EQ(headOf(standing), content::facePicture(c, 0));
  }
  EXPECT_FALSE(engine.ui().findActive("FrontLevelManager.handleCSpressed(8)"))
      << "the selector offers only the playable countries";

  // A stray index is stored as India, and the flag shown says so.
  for (int stray : {16, -1}) {
    // Country 5 comes first so that the fall back to index 0 is a visible change; after the loop
    // above the choice is already 0. The handler is called directly, since the buttons carry only
    // playable indices.
    front().handleCSpressed(5);
    front().handleCSpressed(stray);
    EXPECT_EQ(countries().PLayerCountry(), Country::India) << stray;
    EXPECT_EQ(front().selectedCountry->picture, content::flagPicture(0)) << stray;
    EXPECT_EQ(bodyOf(standing), content::kitPicture(0)) << stray;
  }

  ASSERT_TRUE(tap("FrontLevelManager.launchCountrySelector"));
  ASSERT_TRUE(tap("FrontLevelManager.handleCScloseButton"));
  EXPECT_FALSE(shown("countrySelector"));
  EXPECT_EQ(countries().PLayerCountry(), Country::India);
}

TEST_F(FrontMenuTest, TheSelectorRingsTheCurrentCountry) {
  auto rectOf = [&](std::string_view name) {
    return engine.find(name)->getComponent<platform::Widget>()->screenRect();
  };
  for (int current : {0, 5, 2}) {
    if (current != 0) {  // a fresh install plays for India
      ASSERT_TRUE(tap("FrontLevelManager.launchCountrySelector"));
      ASSERT_TRUE(tap("FrontLevelManager.handleCSpressed(" + std::to_string(current) + ")"));
    }
    ASSERT_TRUE(tap("FrontLevelManager.launchCountrySelector"));
    const platform::Rect ring = rectOf("CurrentCountryMark");
    EXPECT_TRUE(engine.find("CurrentCountryMark")->activeInHierarchy());
    for (int c = 0; c < kPlayableCountryCount; ++c) {
      const platform::Rect b = rectOf("Country" + std::to_string(c));
      // Opposite corners both inside the ring mean that the whole button is.
      const bool ringed = ring.contains({b.x, b.y}) && ring.contains({b.x + b.w, b.y + b.h});
      EXPECT_EQ(ringed, c == current) << "country " << c << ", current " << current;
      // Catches a ring so large that it reaches a neighbour's middle while still missing one of
      // that button's corners.
      EXPECT_FALSE(c != current && ring.contains(b.center())) << c;
    }
    ASSERT_TRUE(tap("FrontLevelManager.handleCScloseButton"));
  }
}

TEST_F(FrontMenuTest, OpenSelectorTakesThePressesThatMissItsButtons) {
  ASSERT_TRUE(tap("FrontLevelManager.launchCountrySelector"));
  // The selector's margins lie over the play button and the country button.
  for (platform::Vec2 p : {platform::Vec2{360, 275}, platform::Vec2{360, 350}}) {
    // Raw events go to whatever lies at the point, while tap names the handler it wants. Press and
    // release are both handled in the one step.
    engine.ui().queue({platform::PointerEvent::Press, p});
    engine.ui().queue({platform::PointerEvent::Release, p});
    engine.step();
    EXPECT_TRUE(shown("frontMenu")) << p.x << "," << p.y;
    EXPECT_TRUE(shown("countrySelector")) << p.x << "," << p.y;
    EXPECT_FALSE(shown("tournamentPanel")) << p.x << "," << p.y;
  }
  EXPECT_EQ(modes().playMode, Mode::Start);
}

// Two taps open one link; leaving for the tournament panel and coming back shows the menu anew,
// which frees the latch, so the third tap brings the count to 2.
TEST_F(FrontMenuTest, RateOpensTheStoreOncePerShowingOfTheMenu) {
  const std::string link = std::string("market://details?id=") + build::kPackageId;
  ASSERT_TRUE(tap("FrontLevelManager.rateButtonPressed"));
  ASSERT_TRUE(tap("FrontLevelManager.rateButtonPressed"));
  ASSERT_EQ(links.opened.size(), 1u);
  EXPECT_EQ(links.opened[0], link);

  ASSERT_TRUE(tap("FrontLevelManager.handlePlayButtonPressed"));
  EXPECT_FALSE(shown("frontMenu"));
  EXPECT_TRUE(shown("tournamentPanel"));
  EXPECT_EQ(modes().playMode, Mode::TurnOffeverything);
  ASSERT_TRUE(tap("FrontLevelManager.handleBackButtonPressed"));
  EXPECT_EQ(recorder.count("log", " called "), 1);
  EXPECT_TRUE(shown("frontMenu"));
  EXPECT_FALSE(shown("tournamentPanel"));
  EXPECT_EQ(modes().playMode, Mode::Start);
  ASSERT_TRUE(tap("FrontLevelManager.rateButtonPressed"));
  EXPECT_EQ(links.opened.size(), 2u);
  EXPECT_EQ(engine.prefs().hasKey("Ratings"), false) << "the menu's rate button records nothing";
}

class PausePanelTest : public PresentationFixture {
 protected:
  // From the front menu into the dribble of a friendly, through the real buttons.
  void startRun() {
    ASSERT_TRUE(tap("FrontLevelManager.handlePlayButtonPressed"));
    ASSERT_TRUE(tap("TournamentManager.startTournament(0)"));
    ASSERT_TRUE(tap("MatchStartPanel.startMatch"));
    // Run follows startMatch only after an interlude, which 3.1 s has to outlast.
    runFor(3.1f);
    ASSERT_EQ(modes().playMode, Mode::Run);
  }
};

TEST_F(PausePanelTest, OnlyTheDribbleCanBePaused) {
  const Mode all[] = {
      Mode::Goal,         Mode::Defend,        Mode::collison,   Mode::Cheer,
      Mode::StartRun,     Mode::startEnemyRun, Mode::EnemyCheer, Mode::TurnOffeverything,
      Mode::VictoryCheer, Mode::Start,         Mode::Run,        Mode::resumeRun};
  for (Mode m : all) {
    setUpMode(modes(), m);
    // Set afresh each round so that a scale left by the last mode cannot decide the check below.
    engine.clock().setTimeScale(1);
    const bool pausable = m == Mode::Run || m == Mode::resumeRun;
    // Called directly, so the refusal has to come from the handler itself and not from a hidden
    // button.
    engine.findComponent<PausePanel>()->pauseButtonPressed();
    EXPECT_EQ(shown("pausePanel"), pausable) << toString(m);
    EXPECT_EQ(engine.clock().timeScale(), pausable ? 0.0f : 1.0f) << toString(m);
    EXPECT_EQ(sound().primaryPlayer->paused, pausable) << toString(m);
    if (pausable) {
      ASSERT_TRUE(tap("PausePanel.resumeButtonPressed"));
    }
  }
}

TEST_F(PausePanelTest, ResumeRestoresTheClockAndTheAmbienceWhereItStopped) {
  startRun();
  ASSERT_TRUE(tap("PausePanel.pauseButtonPressed"));
  const float frozenAt = engine.clock().time();
  const std::string distance = engine.find("GoalDistance")->getComponent<platform::Label>()->text;
  // Frames go on while the time scale is 0, so two seconds of them must leave both game time and
  // the distance label as they were.
  runFor(2);
  EXPECT_EQ(engine.clock().time(), frozenAt);
  EXPECT_EQ(engine.find("GoalDistance")->getComponent<platform::Label>()->text, distance);
  // Taken while paused; the same serial after resuming means that the clip went on and was not
  // started again.
  const unsigned serial = sound().primaryPlayer->serial;

  ASSERT_TRUE(tap("PausePanel.resumeButtonPressed"));
  EXPECT_FALSE(shown("pausePanel"));
  EXPECT_EQ(engine.clock().timeScale(), 1.0f);
  EXPECT_FALSE(sound().primaryPlayer->paused);
  EXPECT_EQ(sound().primaryPlayer->serial, serial);
  EXPECT_EQ(sound().primaryPlayer->clip->name, "stadiumLoop");
  runFor(1);
  EXPECT_GT(engine.clock().time(), frozenAt);
}

TEST_F(PausePanelTest, PausedPitchTakesNoSwipesAndNoPressesBehindThePanel) {
  startRun();
  ASSERT_TRUE(tap("PausePanel.pauseButtonPressed"));
  // Drops what the run recorded so far, so that a count of 0 below speaks only for the paused
  // time.
  recorder.events.clear();
  // A swipe across the screen, and a press right on the HUD's pause button.
  engine.ui().queue({platform::PointerEvent::Press, {360, 300}});
  // Six moves of 20 px to the left, ending at 360 - 120 = 240: enough for a lane change if the
  // pitch were taking swipes.
  for (int i = 1; i <= 6; ++i)
    engine.ui().queue({platform::PointerEvent::Move, {360 - 20.0f * i, 300}});
  engine.ui().queue({platform::PointerEvent::Release, {240, 300}});
  engine.ui().queue({platform::PointerEvent::Press, {658, 1106}});
  engine.ui().queue({platform::PointerEvent::Release, {658, 1106}});
  runFor(0.5f);
  EXPECT_EQ(recorder.count("sound", "hockeySound"), 0);
  EXPECT_FALSE(PlayerManager::Instance(engine)->animator->getBool("left"));

  // The resumed second would bring out a swipe that had been held back and not dropped.
  ASSERT_TRUE(tap("PausePanel.resumeButtonPressed"));
  runFor(1);
  EXPECT_EQ(PlayerManager::Instance(engine)->PlayerPos, TrackPos::center)
      << "no lane change was kept";
}

TEST_F(PausePanelTest, LeavingAPausedMatchKeepsTheClockFrozenUntilANewMatch) {
  startRun();
  // Gives the score something to lose: the "0" expected below would otherwise be its starting
  // value.
  ui().updatePlayerScore(1);
  ASSERT_TRUE(tap("PausePanel.pauseButtonPressed"));
  ASSERT_TRUE(tap("PausePanel.menuButtonPressed"));
  EXPECT_FALSE(shown("pausePanel"));
  EXPECT_TRUE(shown("tournamentPanel"));
  EXPECT_FALSE(shown("topPanel"));
  EXPECT_EQ(ui().playerScore->text, "0");
  EXPECT_EQ(modes().playMode, Mode::TurnOffeverything);
  // Leaving through the menu does not restart time; startTournament does, at the end of the test.
  EXPECT_EQ(engine.clock().timeScale(), 0.0f);
  EXPECT_EQ(sound().primaryPlayer->clip->name, "backGroundMusic");
  // The same player was paused with the run, so the menu music has to lift that flag or it would
  // stay silent.
  EXPECT_FALSE(sound().primaryPlayer->paused);
  for (platform::GameObject* runner : ObjectPoolManager::Instance(engine)->getWholeList("enemy"))
    EXPECT_FALSE(runner->activeSelf()) << "the pitch is cleared";

  const float t = engine.clock().time();
  runFor(3);
  EXPECT_EQ(engine.clock().time(), t);
  ASSERT_TRUE(tap("TournamentManager.startTournament(0)"));
  EXPECT_EQ(engine.clock().timeScale(), 1.0f);
}

class RatingPanelTest : public PresentationFixture {
 protected:
  RatingPanel& rating() { return *engine.findComponent<RatingPanel>(); }
  TournamentManager& tm() { return *TournamentManager::Instance(engine); }
  // The end panel after a match of this competition and stage with this score.
  void endPanelAfter(Type type, Levels level, int player, int enemy) {
    // Stage and score are written before SetMatchEndUI(true), because the offer is decided from
    // them as the panel opens. No match is played.
    tm().currentTournamentType = type;
    tm().currentTournamentLevel = level;
    modes().playerScore = player;
    modes().enemyScore = enemy;
    tm().SetMatchEndUI(true);
  }
};

TEST_F(RatingPanelTest, YesIsRememberedAcrossLaunchesAndActsOnce) {
  EXPECT_FALSE(rating().RatingsDone());
  panel("ratingPanel")->setActive(true);
  ASSERT_TRUE(tap("RatingPanel.yesButtonPressed"));
  EXPECT_FALSE(shown("ratingPanel"));
  EXPECT_TRUE(rating().RatingsDone());
  EXPECT_EQ(engine.prefs().getInt("Ratings"), 1);
  ASSERT_EQ(links.opened.size(), 1u);
  EXPECT_EQ(links.opened[0], storePageLink());

  // A second yes in the same launch does nothing at all: no link, and the panel stays open until
  // no is pressed.
  panel("ratingPanel")->setActive(true);
  ASSERT_TRUE(tap("RatingPanel.yesButtonPressed"));
  EXPECT_EQ(links.opened.size(), 1u) << "the latch lives as long as the panel";
  EXPECT_TRUE(shown("ratingPanel"));
  ASSERT_TRUE(tap("RatingPanel.noButtonPressed"));
  EXPECT_FALSE(shown("ratingPanel"));

  struct Case {
    bool present;
    int stored;
    bool done;
  } cases[] = {
      {false, 0, false}, {true, 1, true}, {true, 0, false}, {true, -4, false}, {true, 9, true}};
  // In these cases a stored value above 0 counts as done: 1 and 9 do; 0, -4 and a missing key do
  // not. The stored number is not written when present is false.
  for (const Case& c : cases) {
    // A new engine stands for a new launch; the preference goes in before the screen is built, as
    // one kept from earlier would be.
    platform::Engine later{1};
    if (c.present) later.prefs().setInt("Ratings", c.stored);
    content::PlayScreen s(later);
    content::buildPlayScreen(s);
    later.step();
    EXPECT_EQ(later.findComponent<RatingPanel>()->RatingsDone(), c.done) << c.stored;
  }
}

TEST_F(RatingPanelTest, OfferedAfterAWonFinalAtMostOncePerLaunch) {
  endPanelAfter(Type::WorldCup, Levels::Final, 3, 1);
  EXPECT_TRUE(shown("matchEndPanel"));
  EXPECT_TRUE(shown("ratingPanel"));
  tm().SetMatchEndUI(false);
  EXPECT_FALSE(shown("ratingPanel")) << "the offer leaves with the end panel";

  // This is a won final too, and yes was not pressed, so it is the once-per-launch latch and not
  // the stored value that holds the offer back.
  endPanelAfter(Type::Olympics, Levels::Final, 2, 0);
  EXPECT_FALSE(shown("ratingPanel"));
}

TEST_F(RatingPanelTest, NotOfferedAfterOtherResultsOrOnceAccepted) {
  // Each row breaks one condition: 1:2 is no win, a semi-final or a friendly is not a final, and
  // the last row is a won final with the rating already stored.
  struct Case {
    Type type;
    Levels level;
    int player, enemy;
    bool accepted;
  } cases[] = {
      {Type::ChampionsTrophy, Levels::Final, 1, 2, false},      // lost final
      {Type::ChampionsTrophy, Levels::Semifinal, 2, 1, false},  // won semi-final
      {Type::Friendly, Levels::Friendly, 3, 0, false},          // won friendly
      {Type::MarrowfenCup, Levels::Final, 2, 1, true},          // already rated
  };
  for (const Case& c : cases) {
    engine.prefs().setInt("Ratings", c.accepted ? 1 : 0);
    endPanelAfter(c.type, c.level, c.player, c.enemy);
    EXPECT_FALSE(shown("ratingPanel")) << toString(c.type) << " " << toString(c.level);
    tm().SetMatchEndUI(false);
  }
  // Refusals must not spend the launch's one offer; this also shows that no row was refused merely
  // because an earlier one had used it.
  EXPECT_FALSE(engine.findComponent<RatingPrompt>()->offered);
}

}  // namespace
