/*
 * Checks the panels around a match: competition selection, match start, match end and the stadium
 * backdrop. The tests bring a panel up through startTournament, handleTeamStatusButton,
 * setEndPanels or setActive, then read its texts, pictures and tappable buttons. The start and end
 * panels each keep a buttonPressed latch that lets one press act per showing and is cleared by the
 * next showing. The start panel's backdrop and the end panel's ad come after a delay, so those
 * tests move the clock with runFor between steps.
 */
#include "MatchFixture.h"
#include "match/MatchEndPanel.h"
#include "match/MatchStartPanel.h"
#include "match/StadiumBackGroundManager.h"
#include "match/TournamentsPanel.h"
#include "presentation/UIManager.h"

namespace {

class MatchPanelsTest : public MatchFixture {
 protected:
  // The label is a handler with its argument, such as TournamentManager.startTournament(1);
  // nullptr means no such button can be tapped now.
  platform::Button* tappable(std::string_view label) { return engine.ui().findTappable(label); }
  TournamentsPanel& selection() {
    return *panel("tournamentPanel")->getComponent<TournamentsPanel>();
  }
  MatchStartPanel& startPanel() {
    return *panel("matchStartPanel")->getComponent<MatchStartPanel>();
  }
  MatchEndPanel& endPanel() { return *panel("matchEndPanel")->getComponent<MatchEndPanel>(); }
  // The locks are worked out when the panel is shown. Turning it off first makes this a new
  // showing even if the panel was already up.
  void showSelection() {
    panel("tournamentPanel")->setActive(false);
    panel("tournamentPanel")->setActive(true);
  }
  // Both signs must agree: the button takes presses and the entry's second child is hidden.
  bool competitionOpen(int i) {
    auto* entry = selection().buttons[i];
    return entry->getComponent<platform::Button>()->interactable && !entry->child(1)->activeSelf();
  }
};

TEST_F(MatchPanelsTest, SelectionOpensTheUnlockedCompetitionsOnly) {
  ASSERT_EQ(selection().buttons.size(), 5u);
  showSelection();
  EXPECT_EQ(modes().playMode, Mode::TurnOffeverything);
  EXPECT_TRUE(competitionOpen(0));
  // Entry i belongs to startTournament(i + 1), because the friendly is not in this list. With one
  // competition unlocked, entry 0 is open and startTournament(2) cannot be tapped.
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(competitionOpen(i)) << i;
  EXPECT_NE(tappable("TournamentManager.startTournament(0)"), nullptr)
      << "friendly needs no unlock";
  EXPECT_NE(tappable("TournamentManager.startTournament(1)"), nullptr);
  EXPECT_EQ(tappable("TournamentManager.startTournament(2)"), nullptr);
  EXPECT_NE(tappable("FrontLevelManager.handleBackButtonPressed"), nullptr);

  // Win the Champions Trophy final: the next showing also opens the Marrowfen Cup.
  tm().startTournament(1);
  // Jumps straight to the final, since winning an earlier stage unlocks nothing.
  tm().currentTournamentLevel = Levels::Final;
  finishMatch(2, 1);
  showSelection();
  EXPECT_TRUE(competitionOpen(1));
  EXPECT_FALSE(competitionOpen(2));

  // 99 is far beyond the five entries; all of them open and the panel must not look for a sixth.
  engine.prefs().setInt("TournamentsUnlocked", 99);  // a corrupt store
  showSelection();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(competitionOpen(i));
}

TEST_F(MatchPanelsTest, StartPanelNamesTheCompetitionAndStage) {
  countries().setPlayerCountry(3);
  tm().startTournament(0);
  ASSERT_TRUE(shown("matchStartPanel"));
  EXPECT_EQ(startPanel().MatchLevelText->text, "Friendly Match");
  // A friendly is named after the player's own country, so index 3 gives Eng, whoever the opponent
  // is.
  EXPECT_EQ(startPanel().MatchTypeText->text, "Eng Tour 2019");
  EXPECT_EQ(startPanel().CountryImage->picture, countries().Flags[3]);
  EXPECT_EQ(startPanel().EnemyImage->picture, countries().Flags[int(countries().enemyCountry)]);
  panel("matchStartPanel")->setActive(false);

  tm().startTournament(4);
  // The stage is changed while only the bracket is up. The start panel is shown by the next call,
  // so its text picks up the semi-final.
  tm().currentTournamentLevel = Levels::Semifinal;
  mm().handleTeamStatusButton();
  EXPECT_EQ(startPanel().MatchLevelText->text, "Semi Final");
  EXPECT_EQ(startPanel().MatchTypeText->text, "World Hockey League");
}

TEST_F(MatchPanelsTest, StartButtonActsOnceAndAnEarlyStartKeepsTheBackdropDown) {
  tm().startTournament(0);
  auto* back = UIManager::Instance(engine)->BackPanel;
  ASSERT_NE(back, nullptr);
  runFor(0.2f);  // pressed before the backdrop's 0.6 s
  startPanel().startMatch();
  EXPECT_FALSE(shown("matchStartPanel"));
  EXPECT_EQ(modes().playMode, Mode::StartRun);
  EXPECT_EQ(recorder.count("flash", "3 Rounds Match"), 1);
  startPanel().startMatch();  // a second press of the same showing
  EXPECT_EQ(recorder.count("flash", "3 Rounds Match"), 1);
  // This takes the clock to 1.2 s after the showing, well past 0.6 s, so a backdrop still pending
  // from the early start would be up by now.
  runFor(1.0f);
  EXPECT_FALSE(back->activeSelf()) << "no backdrop over the run-up";

  // A new showing clears the latch and raises the backdrop after 0.6 s.
  panel("matchStartPanel")->setActive(true);
  EXPECT_FALSE(startPanel().buttonPressed);
  runFor(0.7f);
  EXPECT_TRUE(back->activeSelf());
}

TEST_F(MatchPanelsTest, EndPanelShowsTheResult) {
  struct Case {
    int player, enemy;
    const char* status;
    bool next;
  } cases[] = {{3, 2, "Victory", true}, {1, 2, "Loss", false}};
  // Collected over both cases and compared after the loop, so the test asks only that the looks
  // differ and does not fix the colours.
  std::vector<std::pair<platform::Color, platform::Color>> looks;  // banner, status text
  for (const auto& c : cases) {
    // Each case needs a new running match, because finishMatch has no effect on one already
    // decided.
    tm().startTournament(1);
    finishMatch(c.player, c.enemy);
    tm().setEndPanels();
    ASSERT_TRUE(shown("matchEndPanel"));
    EXPECT_EQ(endPanel().MatchStatus->text, c.status);
    EXPECT_EQ(endPanel().PlayerScore->text, std::to_string(c.player));
    EXPECT_EQ(endPanel().EnemyScore->text, std::to_string(c.enemy));
    // Next is offered only after a win, while retry and menu are there for both results.
    EXPECT_EQ(tappable("MatchEndPanel.handleNextButtonPressed") != nullptr, c.next) << c.status;
    EXPECT_NE(tappable("MatchEndPanel.handleRetryButton"), nullptr);
    EXPECT_NE(tappable("MatchEndPanel.handleMenuButton"), nullptr);
    looks.emplace_back(endPanel().TopPanel->color, endPanel().MatchStatus->color);
    EXPECT_EQ(engine.find("VictoryMedalLeft")->activeInHierarchy(), c.next) << c.status;
    tm().menuButtonPressed();
  }
  // A loss does not look like a victory.
  auto same = [](platform::Color a, platform::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  };
  EXPECT_FALSE(same(looks[0].first, looks[1].first));
  EXPECT_FALSE(same(looks[0].second, looks[1].second));
}

// Every time one is ready, win or loss, but only after the result has been readable for
// 1.5 s; a player who leaves sooner gets it as the panel goes, and only once.
TEST_F(MatchPanelsTest, EndPanelShowsASkippableAdWheneverOneIsReady) {
  // The interstitial is preferred when both kinds are ready, and the video is used only when there
  // is no interstitial.
  struct Case {
    bool interstitial, video;
    const char* shown;  // nullptr: no ad
  } cases[] = {
      {true, true, "show interstitial"}, {false, true, "show video"}, {false, false, nullptr}};
  for (const auto& c : cases) {
    for (bool won : {true, false}) {
      engine.localAds().interstitialReady = c.interstitial;
      engine.localAds().skippableReady = c.video;
      runFor(1.0f);  // the ad wrapper notices what is loaded; any earlier video ends
      tm().startTournament(0);
      finishMatch(won ? 1 : 0, won ? 0 : 1);
      recorder.events.clear();
      tm().setEndPanels();
      // 1.4 s stays just short of the 1.5 s delay, and the further 0.2 s crosses it.
      runFor(1.4f);
      EXPECT_EQ(recorder.count("ad"), 0) << "the score is not covered at once";
      runFor(0.2f);
      EXPECT_EQ(recorder.count("ad"), c.shown ? 1 : 0) << (won ? "won" : "lost");
      if (c.shown) {
        EXPECT_EQ(recorder.count("ad", c.shown), 1) << c.shown;
      }
      tm().menuButtonPressed();
    }
  }
  engine.localAds().interstitialReady = true;
  runFor(1.0f);
  tm().startTournament(0);
  finishMatch(1, 0);
  recorder.events.clear();
  tm().setEndPanels();
  runFor(0.5f);
  endPanel().handleMenuButton();
  EXPECT_EQ(recorder.count("ad", "show interstitial"), 1) << "left early: the ad as it goes";
  // Runs past the moment the delayed ad would have come, showing that leaving early uses up that
  // ad instead of adding a second one.
  runFor(2.0f);
  EXPECT_EQ(recorder.count("ad"), 1);
}

TEST_F(MatchPanelsTest, EndPanelButtonsActOncePerShowing) {
  tm().startTournament(1);
  finishMatch(1, 0);
  tm().setEndPanels();
  endPanel().handleNextButtonPressed();
  EXPECT_EQ(tm().currentTournamentLevel, Levels::QuaterFinal);
  endPanel().handleNextButtonPressed();
  endPanel().handleRetryButton();
  EXPECT_EQ(tm().currentTournamentLevel, Levels::QuaterFinal) << "latched until shown again";

  // Decides the quarter-final that the first Next started; showing the end panel again releases
  // the latch, so the following Next counts.
  finishMatch(2, 0);
  tm().setEndPanels();
  EXPECT_FALSE(endPanel().buttonPressed);
  endPanel().handleNextButtonPressed();
  EXPECT_EQ(tm().currentTournamentLevel, Levels::Semifinal);
}

TEST_F(MatchPanelsTest, BackdropPerCompetition) {
  auto& stadium = *StadiumBackGroundManager::Instance(engine);
  ASSERT_EQ(stadium.stadiumBacks.size(), 6u);
  tm().startTournament(3);
  EXPECT_EQ(stadium.stadimTexture->picture, stadium.stadiumBacks[3]);
  // There are six backdrops, so 6 is the first index past the end. It is ignored, as is -1, and
  // the World Cup picture from index 3 stays.
  stadium.AssignStadiumTexture(Type(6));
  EXPECT_EQ(stadium.stadimTexture->picture, stadium.stadiumBacks[3]);
  stadium.AssignStadiumTexture(Type(-1));
  EXPECT_EQ(stadium.stadimTexture->picture, stadium.stadiumBacks[3]);
  // A valid type still changes the picture afterwards, so the two ignored calls did not leave it
  // stuck.
  stadium.AssignStadiumTexture(Type::Friendly);
  EXPECT_EQ(stadium.stadimTexture->picture, stadium.stadiumBacks[0]);
}

}  // namespace
