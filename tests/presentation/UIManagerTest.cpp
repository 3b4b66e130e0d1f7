/*
 * Drives the HUD of a fully built play screen and reads back what a player would see: which panels
 * are on, what the labels say and how far the animations have played. Some tests call the UI
 * manager directly to isolate its own reaction, while others change the play mode or match state
 * so that the other managers take part. The fixture builds the screen anew for each test, and
 * preferences count as an earlier session's only if they are stored before that build. Tests move
 * time forward themselves, by seconds or by single frames.
 */
#include "PresentationFixture.h"
#include "content/Pictures.h"
#include "match/InterLevelManager.h"
#include "match/MatchManager.h"
#include "support/Modes.h"

namespace {

using UIManagerTest = PresentationFixture;

TEST_F(UIManagerTest, PanelTableByMode) {
  // Each row starts with everything on, so the table shows what every mode hides or keeps.
  struct Row {
    Mode mode;
    // With everything on at the start, false proves that the mode hides the object, but true
    // proves only that it was not hidden. The table cannot tell showing from leaving alone.
    bool back, roundFail, skip, matchOver, flash;
  } rows[] = {
      {Mode::collison, true, true, false, true, true},  // banner left as it was
      {Mode::Cheer, false, false, true, false, true},
      {Mode::startEnemyRun, false, false, true, false, true},
      {Mode::EnemyCheer, false, false, true, false, true},
      {Mode::VictoryCheer, false, false, false, true, true},
      {Mode::Start, false, false, false, true, false},  // banner left, flash hidden
      {Mode::Run, false, false, false, false, true},
      {Mode::Goal, false, false, false, false, true},
      {Mode::Defend, false, false, false, false, true},
      {Mode::resumeRun, false, false, false, false, true},
      {Mode::StartRun, false, false, false, false, true},
      {Mode::TurnOffeverything, false, false, false, false, true},
  };
  for (const Row& r : rows) {
    for (platform::GameObject* o : {ui().BackPanel, ui().endRunPanel, ui().skipText, ui().MatchOver,
                                    ui().flashText->gameObject()})
      o->setActive(true);
    // Called directly rather than through setUpMode, so the result is the UI manager's own
    // reaction to the mode.
    ui().setMode(r.mode);
    const char* name = toString(r.mode);
    EXPECT_EQ(ui().BackPanel->activeSelf(), r.back) << name;
    EXPECT_EQ(ui().endRunPanel->activeSelf(), r.roundFail) << name;
    EXPECT_EQ(ui().skipText->activeSelf(), r.skip) << name;
    EXPECT_EQ(ui().MatchOver->activeSelf(), r.matchOver) << name;
    EXPECT_EQ(ui().flashText->gameObject()->activeSelf(), r.flash) << name;
  }
}

TEST_F(UIManagerTest, TackleShowsBackdropAndRoundFailPanelUntilTheNextMode) {
  setUpMode(modes(), Mode::Run);
  setUpMode(modes(), Mode::collison);
  EXPECT_TRUE(shown("backPanel"));
  EXPECT_TRUE(shown("roundFailPanel"));
  setUpMode(modes(), Mode::startEnemyRun);
  EXPECT_FALSE(shown("backPanel"));
  EXPECT_FALSE(shown("roundFailPanel"));
  EXPECT_TRUE(shown("skipText"));
  // A visible label is not enough: the skip handler must also be reachable by a tap.
  EXPECT_NE(engine.ui().findTappable("CrowdManager.skipPressed"), nullptr);
}

TEST_F(UIManagerTest, SecondFlashReplacesTextAndRestartsEvenWhileFrozen) {
  platform::Animator* anim = ui().flashText->gameObject()->getComponent<platform::Animator>();
  ASSERT_NE(anim, nullptr);
  ui().flashUIText("GOAL !");
  runFor(0.5f);
  const float midway = anim->normalizedTime();
  // The first flash has to be under way here, or the later check for a lower time would have
  // nothing to fall from.
  EXPECT_GT(midway, 0.1f);

  engine.clock().setTimeScale(0);
  ui().flashUIText("MISSED !");
  EXPECT_EQ(ui().flashText->text, "MISSED !");
  EXPECT_EQ(anim->currentState(), "flashText");
  // Both flashes use the same animation state, so its name alone does not prove a restart. The
  // drop in normalized time does, and no frame has run since the second call.
  EXPECT_LT(anim->normalizedTime(), midway);
  EXPECT_EQ(recorder.count("flash", "MISSED !"), 1);

  // UI time: the flash plays out and fades although the game is frozen.
  runFor(2.5f);
  EXPECT_GE(anim->normalizedTime(), 1.0f);
  EXPECT_FLOAT_EQ(ui().flashText->color.a, 0.0f);
  EXPECT_TRUE(ui().flashText->gameObject()->activeSelf()) << "a flash is hidden only by Start";
}

TEST_F(UIManagerTest, MedalUpdatePulsesEvenWhenTheValueIsUnchanged) {
  modes().GoldMedals(7);
  EXPECT_EQ(ui().GoldMedal->text, "7");
  EXPECT_EQ(ui().goldAnim->currentState(), "MedalText");
  runFor(1.0f);
  const float finished = ui().goldAnim->normalizedTime();
  // The first pulse must have ended, so that the lower time after the second, equal value can only
  // come from a new pulse.
  EXPECT_GE(finished, 1.0f);
  modes().GoldMedals(7);
  EXPECT_LT(ui().goldAnim->normalizedTime(), finished);
  EXPECT_NE(ui().silverAnim->currentState(), "MedalText") << "only its own counter pulses";

  // Numbers are shown as they come: nothing is clamped at zero, and the largest 32-bit int appears
  // with all its digits.
  ui().UpdateSilverMedal(-3);
  ui().UpdateBronzeMedal(2147483647);
  EXPECT_EQ(ui().SilverMedal->text, "-3");
  EXPECT_EQ(ui().BronzeMedal->text, "2147483647");
}

TEST_F(UIManagerTest, TopPanelHidesWithScoresAtZeroAndShowsFreshFlags) {
  InterLevelManager::Instance(engine)->setPlayerCountry(3);
  InterLevelManager::Instance(engine)->setEnemyCountry(6);
  ui().updatePlayerScore(2);
  ui().updateEnemyScore(11);
  EXPECT_EQ(ui().enemyScore->text, "11");
  ui().setTopPanelVisible(false);
  EXPECT_FALSE(shown("topPanel"));
  // Hiding is what clears the scores: 2 and 11 already read 0 while the panel is off, and showing
  // it again does not bring them back.
  EXPECT_EQ(ui().playerScore->text, "0");
  EXPECT_EQ(ui().enemyScore->text, "0");

  ui().setTopPanelVisible(true);
  EXPECT_TRUE(shown("topPanel"));
  EXPECT_EQ(ui().countryFlag->picture, content::flagPicture(3));
  EXPECT_EQ(ui().enemyFlag->picture, content::flagPicture(6));
  EXPECT_EQ(ui().playerScore->text, "0");
}

TEST_F(UIManagerTest, ActivatingTheHudShowsTheStoredWalletWithoutAPulse) {
  engine.prefs().setInt("gold", 12);
  engine.prefs().setInt("silver", 3);
  engine.prefs().setInt("bronze", 40);
  EXPECT_EQ(ui().GoldMedal->text, "0") << "no read until the HUD is shown again";
  // The values were stored after the screen was built, so the labels still read 0. Switching the
  // HUD object off and on triggers the new read.
  ui().gameObject()->setActive(false);
  ui().gameObject()->setActive(true);
  EXPECT_EQ(ui().GoldMedal->text, "12");
  EXPECT_EQ(ui().SilverMedal->text, "3");
  EXPECT_EQ(ui().BronzeMedal->text, "40");
  EXPECT_NE(ui().goldAnim->currentState(), "MedalText");
}

class UIManagerStartTest : public PresentationFixture {
  // Silver is left unset, so the first frame also covers a missing key, which must read 0.
  void presetPreferences() override {
    engine.prefs().setInt("gold", 5);
    engine.prefs().setInt("bronze", 21);
  }
};

TEST_F(UIManagerStartTest, FirstFrameShowsTheWalletOfTheLastSession) {
  EXPECT_EQ(ui().GoldMedal->text, "5");
  EXPECT_EQ(ui().SilverMedal->text, "0");
  EXPECT_EQ(ui().BronzeMedal->text, "21");
  EXPECT_FALSE(ui().flashText->gameObject()->activeSelf());
  EXPECT_FALSE(shown("roundFailPanel"));
  EXPECT_FALSE(shown("topPanel"));
  EXPECT_FALSE(shown("shotClock"));
}

TEST_F(UIManagerTest, HudLabelsFollowTheRunAndTheRounds) {
  // The goal distance and round counter on the HUD are the ones the run and match write.
  MatchManager::Instance(engine)->startMatch(true, true);
  setUpMode(modes(), Mode::StartRun);
  setUpMode(modes(), Mode::Run);
  platform::GameObject* distance = engine.find("GoalDistance");
  platform::GameObject* round = engine.find("RoundLabel");
  ASSERT_TRUE(distance && round);
  EXPECT_EQ(distance->getComponent<platform::Label>()->text, "120");
  EXPECT_EQ(round->getComponent<platform::Label>()->text, "1");
  // The count spans both mode changes, so the round is announced once and not again when StartRun
  // gives way to Run.
  EXPECT_EQ(recorder.count("flash", "Round 1"), 1);
  setUpMode(modes(), Mode::Cheer);
  EXPECT_EQ(distance->getComponent<platform::Label>()->text, "0");
}

// The round box names the golden round, where its number alone was a red 3; the distance
// chip shows only while a run counts it down (also frozen by a tackle).
TEST_F(UIManagerTest, RoundBoxNamesTheGoldenRoundAndTheDistanceShowsOnlyInTheRun) {
  auto* box = engine.find("RoundBox");
  ASSERT_NE(box, nullptr);
  auto text = [&](const char* name) {
    return box->findChild(name)->getComponent<platform::Label>()->text;
  };
  auto shown = [&](const char* name) { return engine.find(name)->activeSelf(); };
  ui().setTopPanelVisible(true);
  engine.step();
  EXPECT_EQ(text("Caption"), "ROUND");
  EXPECT_TRUE(shown("RoundLabel"));
  EXPECT_FALSE(shown("GoldenRound"));
  // The flag is set directly instead of playing to a tie. The box gets one frame to follow, then
  // its two texts read GOLDEN and ROUND and the numbered label is off.
  MatchManager::Instance(engine)->tieRound = true;
  engine.step();
  EXPECT_EQ(text("Caption"), "GOLDEN");
  EXPECT_EQ(text("GoldenRound"), "ROUND");
  EXPECT_FALSE(shown("RoundLabel"));
  EXPECT_TRUE(shown("GoldenRound"));
  struct Row {
    Mode mode;
    bool distance;
  } rows[] = {{Mode::StartRun, false}, {Mode::Run, true},   {Mode::collison, true},
              {Mode::resumeRun, true}, {Mode::Goal, false}, {Mode::startEnemyRun, false},
              {Mode::Defend, false},   {Mode::Cheer, false}};
  // The rows share one screen, so each mode is entered from the one above it: the tackle follows
  // Run, and resumeRun follows the tackle. Moving a row changes the transition under test.
  for (const Row& r : rows) {
    setUpMode(modes(), r.mode);
    engine.step();
    EXPECT_EQ(shown("GoalDistanceBox"), r.distance) << int(r.mode);
  }
}

// A tackle shows its contact first: the picture flashes white while the game stands frozen,
// and only after that moment do the round-fail panel and its veil fade in and take presses.
TEST_F(UIManagerTest, ATackleShowsItsContactBeforeThePanelFadesIn) {
  setUpMode(modes(), Mode::Run);
  engine.step();
  setUpMode(modes(), Mode::collison);
  auto* panel = ui().endRunPanel->getComponent<platform::PanelFadeIn>();
  auto* veil = ui().BackPanel->getComponent<platform::PanelFadeIn>();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(veil, nullptr);
  platform::GameObject* flash = engine.find("ImpactFlash");
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->activeSelf());
  // Taken after the tackle has frozen the clock, so it can be compared exactly with the time 27
  // frames later.
  const float gameTime = engine.clock().time();
  for (int frame = 1; frame <= 27; ++frame) {  // 0.45 s
    engine.step();
    EXPECT_EQ(panel->shown(), 0) << frame;
    EXPECT_EQ(veil->shown(), 0) << frame;
  }
  EXPECT_FALSE(flash->activeSelf()) << "the white has died away";
  EXPECT_EQ(engine.clock().time(), gameTime) << "presentation only: game time stands";
  // Nine frames are 0.15 s, which brings the total to 0.6 s and the fade to about half. Nine more
  // reach 0.75 s, when the panel must take presses, so the fade itself lasts about 0.3 s after the
  // 0.45 s wait.
  for (int i = 0; i < 9; ++i) engine.step();
  EXPECT_GT(panel->shown(), 0.4f);
  EXPECT_LT(panel->shown(), 0.6f);
  for (int i = 0; i < 9; ++i) engine.step();
  EXPECT_TRUE(panel->armed());
  // The passing of time alone does not leave the tackle; the mode is unchanged once the panel is
  // ready.
  EXPECT_EQ(modes().playMode, Mode::collison);
}

}  // namespace
