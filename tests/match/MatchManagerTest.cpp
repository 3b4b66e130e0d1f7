/*
 * Plays matches round by round and checks the round count, label, scores, play mode and panels
 * that follow. SetUp starts a friendly, and endRound sets the mode and scores before it calls
 * roundOver, which decides what comes next. Level scores after round three set tieRound and lead
 * to golden rounds until one side is ahead; then the match is decided and OnGoingMatch drops.
 * startMatch puts rounds, scores and label back to their first state.
 */
#include "MatchFixture.h"

namespace {

class MatchManagerTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    tm().startTournament(0);  // a friendly: the bracket never moves on
  }
  // A missing label reads as an empty string, so the test fails on a comparison instead of a null
  // pointer.
  std::string roundLabel() { return mm().Rounds ? mm().Rounds->text : std::string(); }
  bool labelIsRed() { return mm().Rounds && mm().Rounds->color == platform::Color{1, 0, 0, 1}; }
  // A round ends after the opponent's cheer, or with a save (the pass choice follows).
  void endRound(int player, int enemy, bool ballCaught = false) {
    setUpMode(modes(), ballCaught ? Mode::Defend : Mode::EnemyCheer);
    // Scores are match totals, not goals of this round: 1-0 followed by 1-1 means only the
    // opponent scored.
    modes().playerScore = player;
    modes().enemyScore = enemy;
    mm().roundOver(ballCaught);
  }
};

TEST_F(MatchManagerTest, StartResetsRoundsScoresAndLabel) {
  // Dirty values go in first, so the checks below cannot pass on state that was already clean.
  modes().playerScore = 4;
  modes().enemyScore = 2;
  mm().tieRound = true;
  mm().roundsRemaining = 0;
  mm().startMatch(true, false);
  // Counts the rounds after the current one: 2 in round one, 0 by the time golden rounds are
  // played.
  EXPECT_EQ(mm().roundsRemaining, 2);
  EXPECT_FALSE(mm().tieRound);
  EXPECT_EQ(mm().getRoundString(), "Round 1");
  EXPECT_EQ(mm().getRoundNumber(), 1);
  EXPECT_FALSE(mm().notFirstRound());
  EXPECT_EQ(roundLabel(), "1");
  EXPECT_FALSE(labelIsRed());
  EXPECT_EQ(modes().playerScore, 0);
  EXPECT_EQ(modes().enemyScore, 0);
  EXPECT_TRUE(tm().OnGoingMatch);
}

TEST_F(MatchManagerTest, ThreeRoundsCountUpAndADecidedThirdEndsTheMatch) {
  endRound(0, 1);
  EXPECT_EQ(mm().getRoundString(), "Round 2");
  EXPECT_EQ(roundLabel(), "2");
  EXPECT_TRUE(mm().notFirstRound());
  EXPECT_EQ(modes().playMode, Mode::StartRun);

  endRound(1, 1);
  EXPECT_EQ(mm().getRoundString(), "Round 3");
  EXPECT_EQ(roundLabel(), "3");

  endRound(2, 1, /*ballCaught=*/true);
  EXPECT_FALSE(tm().OnGoingMatch) << "matchOver decided the match";
  EXPECT_EQ(modes().playMode, Mode::VictoryCheer);
  EXPECT_FALSE(shown("ballPassPanel")) << "no pass panel after the deciding round";
  EXPECT_FALSE(mm().tieRound);
  EXPECT_EQ(mm().getRoundString(), "Round 3");
}

TEST_F(MatchManagerTest, LevelScoresBringGoldenRoundsUntilOneIsDecided) {
  endRound(0, 0);
  endRound(1, 0);
  endRound(1, 1);  // level after round 3
  EXPECT_TRUE(mm().tieRound);
  EXPECT_EQ(mm().getRoundString(), "Golden Round");
  // The label keeps the last number and only turns red; the words Golden Round come from
  // getRoundString alone.
  EXPECT_EQ(roundLabel(), "3");
  EXPECT_TRUE(labelIsRed());
  EXPECT_TRUE(tm().OnGoingMatch);

  endRound(2, 2);  // both scored: another golden round, same label
  EXPECT_TRUE(mm().tieRound);
  EXPECT_EQ(mm().getRoundString(), "Golden Round");
  EXPECT_TRUE(labelIsRed());
  EXPECT_EQ(mm().roundsRemaining, 0);

  // The player's keeper saves the last shot while the player leads: match over only.
  endRound(3, 2, /*ballCaught=*/true);
  EXPECT_FALSE(tm().OnGoingMatch);
  EXPECT_FALSE(shown("ballPassPanel"));
  EXPECT_EQ(modes().playMode, Mode::VictoryCheer);
  EXPECT_TRUE(labelIsRed()) << "the label stays red until the next match";

  mm().startMatch(true, false);
  EXPECT_FALSE(labelIsRed());
  EXPECT_EQ(roundLabel(), "1");
}

TEST_F(MatchManagerTest, ACaughtBallInRoundOneOffersThePassInsteadOfTheRunUp) {
  endRound(0, 0, /*ballCaught=*/true);
  // The round moves on at once even after a save; only the run-up waits for the pass.
  EXPECT_EQ(roundLabel(), "2");
  EXPECT_TRUE(shown("ballPassPanel"));
  EXPECT_EQ(modes().playMode, Mode::Defend) << "no StartRun while the pass is chosen";
}

TEST_F(MatchManagerTest, ReplayKeepsTheOpponentANewMatchDrawsOne) {
  const Country opponent = countries().enemyCountry;
  const int player = countries().getPlayerCountryIndex();
  EXPECT_NE(int(opponent), player);
  EXPECT_LT(int(opponent), 8);
  // The second argument asks for a new opponent. With seven possible opponents, twenty replays
  // that redrew by mistake would almost surely show a different one.
  for (int i = 0; i < 20; ++i) {
    mm().startMatch(true, false);
    EXPECT_EQ(countries().enemyCountry, opponent);
  }
  for (int i = 0; i < 50; ++i) {
    mm().startMatch(true, true);
    EXPECT_NE(int(countries().enemyCountry), player);
    EXPECT_LT(int(countries().enemyCountry), 8);
  }
}

TEST_F(MatchManagerTest, FriendlyShowsTheStartPanelATournamentTheBracketFirst) {
  EXPECT_TRUE(shown("matchStartPanel"));
  EXPECT_FALSE(shown("teamStatusPanel"));
  // Closed by hand so that the later check shows what startTournament(1) does, not a panel left
  // from the friendly.
  panel("matchStartPanel")->setActive(false);

  tm().startTournament(1);
  EXPECT_TRUE(shown("teamStatusPanel"));
  EXPECT_FALSE(shown("matchStartPanel"));
  mm().handleTeamStatusButton();
  EXPECT_FALSE(shown("teamStatusPanel"));
  EXPECT_TRUE(shown("matchStartPanel"));
}

}  // namespace
