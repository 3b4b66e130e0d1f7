// Whole matches through the real buttons: a player who gives up every attack and never
// dives loses each round, so the flow is known without depending on tuning.
#include "MatchFixture.h"
#include "match/MatchEndPanel.h"

namespace {

// Plays through button labels and reads the managers only to check the outcome, so each step also
// proves that its button was on offer at that moment.
class MatchFlowTest : public MatchFixture {
 protected:
  // Reports whether the button could be tapped, so a test can also assert that one is gone.
  bool tap(std::string_view label) {
    auto* b = engine.ui().findTappable(label);
    if (b) b->click();
    return b != nullptr;
  }
  // Plays frames, giving up each attack and taking the free pass, until `done` holds.
  template <class Done>
  bool playUntil(Done done, float seconds) {
    // 400 seconds at 60 frames each allow 24000 steps. `done` is asked before the taps, so nothing
    // is pressed once it holds, and a button that is not on offer in this frame is passed over.
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      tap("RoundFailUI.OnDefendButtonClicked");
      tap("ballPassPanel.handleShortPassButton");
      engine.step();
    }
    // The last step may be the one that made `done` true, so it is asked once more.
    return done();
  }
  MatchEndPanel& endPanel() { return *panel("matchEndPanel")->getComponent<MatchEndPanel>(); }
};

TEST_F(MatchFlowTest, ALostFriendlyEndsOnTheEndPanelAndARetryKeepsTheOpponent) {
  ASSERT_TRUE(tap("FrontLevelManager.handlePlayButtonPressed"));
  ASSERT_TRUE(tap("TournamentManager.startTournament(0)"));
  // The opponent is drawn when the competition starts, so it can be noted before the match and
  // compared after the retry.
  const Country opponent = countries().enemyCountry;
  ASSERT_TRUE(tap("MatchStartPanel.startMatch"));

  ASSERT_TRUE(playUntil([&] { return shown("matchEndPanel"); }, 400)) << "the match ended";
  // One goal lost in each of three rounds gives 0-3. That is decided, so no golden round follows
  // and the label ends at Round 3.
  EXPECT_EQ(modes().enemyScore, 3);
  EXPECT_EQ(modes().playerScore, 0);
  EXPECT_EQ(mm().getRoundString(), "Round 3");
  EXPECT_EQ(recorder.count("mode", "VictoryCheer"), 1);
  EXPECT_EQ(endPanel().MatchStatus->text, "Loss");
  EXPECT_EQ(endPanel().EnemyScore->text, "3");
  EXPECT_FALSE(engine.ui().findTappable("MatchEndPanel.handleNextButtonPressed"));
  EXPECT_EQ(recorder.count("analytics"), 0);
  EXPECT_EQ(tm().FriendlyMatchDifficulty(), 0);

  ASSERT_TRUE(tap("MatchEndPanel.handleRetryButton"));
  EXPECT_FALSE(shown("matchEndPanel"));
  EXPECT_TRUE(shown("matchStartPanel"));
  EXPECT_EQ(countries().enemyCountry, opponent);
  EXPECT_EQ(modes().enemyScore, 0);
  EXPECT_EQ(mm().getRoundString(), "Round 1");
}

TEST_F(MatchFlowTest, ALostKnockOutGoesBackToTheMenuWithTheStageKept) {
  ASSERT_TRUE(tap("FrontLevelManager.handlePlayButtonPressed"));
  ASSERT_TRUE(tap("TournamentManager.startTournament(1)"));
  // A tournament opens on the bracket, which has to be left before the start panel's button can be
  // tapped; the friendly goes straight to that panel.
  ASSERT_TRUE(tap("MatchManager.handleTeamStatusButton"));
  ASSERT_TRUE(tap("MatchStartPanel.startMatch"));
  ASSERT_TRUE(playUntil([&] { return shown("matchEndPanel"); }, 400));
  EXPECT_EQ(endPanel().MatchStatus->text, "Loss");

  ASSERT_TRUE(tap("MatchEndPanel.handleMenuButton"));
  EXPECT_FALSE(tap("MatchEndPanel.handleMenuButton")) << "the panel is gone";
  EXPECT_TRUE(shown("tournamentPanel"));
  EXPECT_EQ(modes().playMode, Mode::TurnOffeverything);
  EXPECT_EQ(tm().currentTournamentLevel, Levels::knockOuts);
  EXPECT_EQ(tm().TournamentsUnlocked(), 1);
}

}  // namespace
