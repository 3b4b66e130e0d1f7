/*
 * Checks the knockout bracket, simulated results, opponents, difficulty, unlocks and the steps
 * between matches. teamArray holds sixteen country indices; fillResults writes the winner of each
 * pair at half the pair's index, so the next stage always sits at the front and the player moves
 * from slot 15 to 7, 3 and 1. The current type and level steer opponent, difficulty, texts and
 * rewards, and many tests set them directly instead of playing up to them. matchOver acts only on
 * a running match, so startTournament, startMatch or SetMatchFlag(true) must come before
 * finishMatch.
 */
#include <algorithm>
#include <climits>
#include <set>

#include "MatchFixture.h"
#include "support/Modes.h"

namespace {

using TournamentManagerTest = MatchFixture;

// Countries 0 to 7 are playable. Slot 14 meets the player first, and 12 and 13 meet each other to
// supply the quarter-final opponent. Slots 8 and 10 each beat a non-playable neighbour, then play
// for the semi-final place. Slots 4 and 6 do the same in the other half, and their winner beats
// one more non-playable side to reach the final.
constexpr int kPlayableSlots[] = {4, 6, 8, 10, 12, 13, 14};
// These eight, the seven above and the player's slot 15 make up the whole bracket of sixteen.
constexpr int kNonPlayableSlots[] = {0, 1, 2, 3, 5, 7, 9, 11};

TEST_F(TournamentManagerTest, DrawPlacesPlayableTeamsWhereThePlayerCanMeetThem) {
  countries().setPlayerCountry(5);  // Can
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    // A seed for each draw lets a failure be repeated from the seed number in its message.
    engine.random().reseed(seed);
    tm().intializeTournament();
    const auto& t = tm().teamArray;
    EXPECT_EQ(t[15], 5);
    std::set<int> playable, other;
    for (int s : kPlayableSlots) playable.insert(t[s]);
    for (int s : kNonPlayableSlots) other.insert(t[s]);
    // Seven slots must yield seven different values, so a repeated or lost country shows up while
    // the order is left free. The player's 5 is absent because it already sits in slot 15.
    EXPECT_EQ(playable, (std::set<int>{0, 1, 2, 3, 4, 6, 7})) << "seed " << seed;
    EXPECT_EQ(other, (std::set<int>{8, 9, 10, 11, 12, 13, 14, 15})) << "seed " << seed;
    // Both pools must be used up, or leftovers would mix into the next draw.
    EXPECT_TRUE(tm().playAbleTeams.empty());
    EXPECT_TRUE(tm().nonPlayAbleTeams.empty());
    // The bracket view shows every drawn flag; the later columns are blank.
    for (int s = 0; s < 16; ++s)
      EXPECT_EQ(tm().knockOutBlocks[s]->picture, countries().Flags[t[s]]);
    for (auto* cell : tm().quaterFinalBlocks) EXPECT_EQ(cell->picture, tm().NullSprite);
  }
}

TEST_F(TournamentManagerTest, DrawWithANonPlayableStoredCountryStaysWhole) {
  // With a non-playable player, eight playable and seven other countries remain for seven playable
  // and eight other slots. The pools no longer fit the slots, yet the draw must still place
  // everyone.
  engine.prefs().setInt("PlayerCountry", 9);  // Kor, outside the selector's choices
  for (int round = 0; round < 5; ++round) {
    tm().intializeTournament();
    std::set<int> teams(tm().teamArray.begin(), tm().teamArray.end());
    EXPECT_EQ(teams.size(), 16u) << "every country exactly once";
    EXPECT_EQ(*teams.begin(), 0);
    EXPECT_TRUE(tm().playAbleTeams.empty()) << "the pools never grow between draws";
    EXPECT_TRUE(tm().nonPlayAbleTeams.empty());
  }
}

TEST_F(TournamentManagerTest, SimulatedMatchesFavourPlayableTeams) {
  for (int i = 0; i < 50; ++i) {
    // Tried in both orders, so the win is shown to come from team strength and not from the
    // argument position.
    EXPECT_EQ(tm().randomMatch(3, 12), 3);
    EXPECT_EQ(tm().randomMatch(12, 3), 3);
  }
  struct Pair {
    int a, b;
  } evenPairs[] = {{2, 5}, {9, 14}};
  for (const auto& p : evenPairs) {
    int firstWins = 0;
    for (int i = 0; i < 2000; ++i) {
      const int w = tm().randomMatch(p.a, p.b);
      ASSERT_TRUE(w == p.a || w == p.b);
      firstWins += w == p.a;
    }
    // For 2000 even tosses the standard deviation is about 22, so a margin of 120 is more than
    // five of them and a fair draw practically never fails.
    EXPECT_NEAR(firstWins, 1000, 120) << p.a << " v " << p.b;
  }
  // 7 and 8 are the two sides of the boundary between playable and non-playable countries.
  EXPECT_EQ(tm().getTeamPower(7), 1);
  EXPECT_EQ(tm().getTeamPower(8), 0);
}

TEST_F(TournamentManagerTest, FillResultsWritesWinnersInPlace) {
  countries().setPlayerCountry(1);
  // The first eight slots form the pairs 8-2, 9-10, 3-4 and 12-1, whose winners go to slots 0 to
  // 3. The player, 1, is in slot 7.
  tm().teamArray = {8, 2, 9, 10, 3, 4, 12, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  engine.random().reseed(3);
  tm().fillResults(Levels::QuaterFinal);
  const auto& t = tm().teamArray;
  EXPECT_EQ(t[0], 2) << "playable beats non-playable";
  // Both teams have the same strength, so either may win; the same holds for the next pair.
  EXPECT_TRUE(t[1] == 9 || t[1] == 10);
  EXPECT_TRUE(t[2] == 3 || t[2] == 4);
  EXPECT_EQ(t[3], 1) << "the player moves on";
  // The bracket view is updated in the same call, so the semi-final column already shows the
  // winners' flags.
  EXPECT_EQ(tm().semifinalBlocks[3]->picture, countries().Flags[1]);
  EXPECT_EQ(tm().semifinalBlocks[0]->picture, countries().Flags[2]);

  // A final, a friendly and a finished tournament have no next stage to fill, so the array must
  // stay untouched.
  const auto before = tm().teamArray;
  tm().fillResults(Levels::Final);
  tm().fillResults(Levels::Friendly);
  tm().fillResults(Levels::Over);
  EXPECT_EQ(tm().teamArray, before);
}

// Over many draws, every opponent of every stage is a playable country other than the player.
TEST_F(TournamentManagerTest, ThePlayerOnlyEverMeetsPlayableCountries) {
  countries().setPlayerCountry(2);
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    engine.random().reseed(seed);
    tm().intializeTournament();
    for (Levels stage :
         {Levels::knockOuts, Levels::QuaterFinal, Levels::Semifinal, Levels::Final}) {
      tm().currentTournamentLevel = stage;
      // Read before fillResults, which overwrites the front slots with this stage's winners.
      const int opponent = tm().getEnemyTeamIndex(false);
      EXPECT_GE(opponent, 0);
      EXPECT_LT(opponent, 8) << "seed " << seed << " stage " << toString(stage);
      EXPECT_NE(opponent, 2);
      tm().fillResults(stage);
    }
  }
}

TEST_F(TournamentManagerTest, OpponentByStage) {
  // Different values mark slots 14, 6, 2 and 0, the neighbours of the player's slots 15, 7, 3 and
  // 1. Reading a wrong slot would give 0 or another stage's marker.
  tm().teamArray = {11, 0, 12, 0, 0, 0, 13, 0, 0, 0, 0, 0, 0, 0, 14, 0};
  struct Case {
    Levels stage;
    int opponent;
  } cases[] = {{Levels::knockOuts, 14}, {Levels::QuaterFinal, 13}, {Levels::Semifinal, 12},
               {Levels::Final, 11},     {Levels::Friendly, -1},    {Levels::Over, -1}};
  for (const auto& c : cases) {
    tm().currentTournamentLevel = c.stage;
    EXPECT_EQ(tm().getEnemyTeamIndex(false), c.opponent) << toString(c.stage);
  }
  countries().setPlayerCountry(0);
  std::set<int> seen;
  // With true the opponent is drawn freely from the playable countries except the player's own 0.
  // In 300 draws from seven, the chance of missing one is negligible.
  for (int i = 0; i < 300; ++i) seen.insert(tm().getEnemyTeamIndex(true));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_GT(recorder.count("log", "team index 3"), 0);
}

TEST_F(TournamentManagerTest, DisplayTexts) {
  countries().setPlayerCountry(6);
  struct Case {
    Type type;
    const char* text;
  } cases[] = {{Type::Friendly, "Nwz Tour 2019"},
               {Type::ChampionsTrophy, "Champions Trophy"},
               {Type::MarrowfenCup, "Marrowfen Cup"},
               {Type::WorldCup, "World Cup"},
               {Type::WorldHockyCup, "World Hockey League"},
               {Type::Olympics, "Olympics"},
               {Type(9), ""}};
  for (const auto& c : cases) {
    tm().currentTournamentType = c.type;
    EXPECT_EQ(tm().getCurrentTournamentType(), c.text);
  }
  tm().currentTournamentLevel = Levels::QuaterFinal;
  EXPECT_EQ(tm().getCurrentMatchLevel(), "Quarter Final");
  tm().currentTournamentLevel = Levels::Over;
  EXPECT_EQ(tm().getCurrentMatchLevel(), "");
  // 7 is refused, so the type keeps the value 9 that the last table row put there.
  tm().setTournamentType(7);
  EXPECT_EQ(tm().currentTournamentType, Type(9)) << "out of range keeps the type";
}

TEST_F(TournamentManagerTest, AnOutOfRangeCompetitionReplaysTheCurrentTypeWithAFreshDraw) {
  tm().startTournament(3);
  // No competition has the number 12, so the World Cup type stays, but the tournament still starts
  // again from the knockouts.
  tm().startTournament(12);
  EXPECT_EQ(tm().currentTournamentType, Type::WorldCup);
  EXPECT_EQ(tm().currentTournamentLevel, Levels::knockOuts);
  EXPECT_EQ(engine.clock().timeScale(), 1.0f);
}

// ---- The end of a match -------------------------------------------------------------

TEST_F(TournamentManagerTest, MatchOverActsOnceWhoeverWon) {
  tm().startTournament(1);
  finishMatch(0, 2);
  EXPECT_FALSE(tm().OnGoingMatch);
  EXPECT_EQ(modes().playMode, Mode::VictoryCheer);
  // Mode and score are changed so that a second run would be noticed: it would put the mode back
  // to VictoryCheer.
  setUpMode(modes(), Mode::Start);
  modes().playerScore = 5;
  tm().matchOver();  // a second call for the decided match
  EXPECT_EQ(modes().playMode, Mode::Start);
  EXPECT_EQ(recorder.count("analytics"), 0);
}

TEST_F(TournamentManagerTest, UsageEventOnlyForAWonFinalOrFriendly) {
  countries().setPlayerCountry(1);  // Pak
  struct Case {
    Type type;
    Levels stage;
    bool won;
    const char* event;  // nullptr: none
    int friendlyWins;   // FriendlyMatchDifficulty afterwards
  } cases[] = {
      {Type::Friendly, Levels::Friendly, true, "Pak Tour 2019", 1},
      {Type::Friendly, Levels::Friendly, false, nullptr, 0},
      {Type::WorldCup, Levels::Final, true, "World Cup", 0},
      {Type::WorldCup, Levels::Final, false, nullptr, 0},
      {Type::WorldCup, Levels::Semifinal, true, nullptr, 0},
  };
  for (const auto& c : cases) {
    // Reset for each row, so the count checked below comes from this match alone.
    engine.prefs().setInt("FriendlyMatchDifficulty", 0);
    recorder.events.clear();
    tm().currentTournamentType = c.type;
    tm().currentTournamentLevel = c.stage;
    // The previous row's finishMatch left the match decided, and without this flag matchOver would
    // do nothing.
    tm().SetMatchFlag(true);
    finishMatch(c.won ? 2 : 1, c.won ? 1 : 2);
    EXPECT_EQ(recorder.count("analytics"), c.event ? 1 : 0) << toString(c.type);
    if (c.event) {
      EXPECT_EQ(recorder.count("analytics", c.event), 1);
    }
    EXPECT_EQ(tm().FriendlyMatchDifficulty(), c.friendlyWins) << toString(c.type);
  }
}

TEST_F(TournamentManagerTest, OnlyTheNewestOpenCompetitionUnlocksTheNext) {
  EXPECT_EQ(tm().TournamentsUnlocked(), 1) << "fresh install";
  // The count rises only when the won competition's number equals it. The Champions Trophy is
  // number 1: with 1 open a win gives 2, but with 2 open it stays 2. The Olympics are number 5 and
  // the last, so 5 is the ceiling.
  struct Case {
    Type type;
    int before, after;
  } cases[] = {{Type::ChampionsTrophy, 1, 2}, {Type::ChampionsTrophy, 2, 2},
               {Type::MarrowfenCup, 3, 3},    {Type::WorldCup, 3, 4},
               {Type::WorldHockyCup, 4, 5},   {Type::Olympics, 5, 5},
               {Type::Friendly, 1, 1}};
  for (const auto& c : cases) {
    engine.prefs().setInt("TournamentsUnlocked", c.before);
    tm().currentTournamentType = c.type;
    tm().currentTournamentLevel = Levels::Final;
    tm().SetMatchFlag(true);
    finishMatch(3, 1);
    EXPECT_EQ(tm().TournamentsUnlocked(), c.after) << toString(c.type) << " from " << c.before;
  }
  // A lost final opens nothing.
  engine.prefs().setInt("TournamentsUnlocked", 2);
  // With 2 open the Marrowfen Cup is the newest one, so a won final here would unlock the next;
  // only the defeat prevents it.
  tm().currentTournamentType = Type::MarrowfenCup;
  tm().SetMatchFlag(true);
  finishMatch(0, 1);
  EXPECT_EQ(tm().TournamentsUnlocked(), 2);
}

// ---- Difficulty ---------------------------------------------------------------------

TEST_F(TournamentManagerTest, DifficultyByCompetitionAndStage) {
  // Each competition goes up one level between an early and a late stage, but not at the same
  // point: the World Cup and the Olympics are already harder in the semi-final, the World Hockey
  // League only in the final.
  struct Case {
    Type type;
    Levels stage;
    Level level;
  } cases[] = {
      {Type::ChampionsTrophy, Levels::knockOuts, Level::VERYEASY},
      {Type::ChampionsTrophy, Levels::Final, Level::EASY},
      {Type::MarrowfenCup, Levels::QuaterFinal, Level::EASY},
      {Type::MarrowfenCup, Levels::Final, Level::MEDIUM},
      {Type::WorldCup, Levels::knockOuts, Level::EASY},
      {Type::WorldCup, Levels::Semifinal, Level::MEDIUM},
      {Type::WorldHockyCup, Levels::Semifinal, Level::MEDIUM},
      {Type::WorldHockyCup, Levels::Final, Level::HARD},
      {Type::Olympics, Levels::knockOuts, Level::MEDIUM},
      {Type::Olympics, Levels::Semifinal, Level::HARD},
  };
  for (const auto& c : cases) {
    // 7 is none of the expected levels, so a row passes only if the call really writes one.
    countries().DifficultyLevel = Level(7);
    tm().currentTournamentType = c.type;
    tm().currentTournamentLevel = c.stage;
    tm().setCurrentMatchDifficulty();
    EXPECT_EQ(countries().DifficultyLevel, c.level) << toString(c.type) << " " << toString(c.stage);
  }
  // Outside the four stages the difficulty stays as it was.
  countries().DifficultyLevel = Level::HARD;
  tm().currentTournamentType = Type::ChampionsTrophy;
  tm().currentTournamentLevel = Levels::Over;
  tm().setCurrentMatchDifficulty();
  EXPECT_EQ(countries().DifficultyLevel, Level::HARD);
}

TEST_F(TournamentManagerTest, FriendlyDifficultyRisesWithWinsAndStopsAtMedium) {
  // The rows sit on the edges: below 2 wins is VERYEASY, 2 to 4 is EASY and 5 or more is MEDIUM. A
  // negative count reads like no wins.
  struct Case {
    int wins;
    Level level;
  } cases[] = {{-3, Level::VERYEASY}, {0, Level::VERYEASY}, {1, Level::VERYEASY}, {2, Level::EASY},
               {4, Level::EASY},      {5, Level::MEDIUM},   {1000, Level::MEDIUM}};
  tm().currentTournamentType = Type::Friendly;
  for (const auto& c : cases) {
    engine.prefs().setInt("FriendlyMatchDifficulty", c.wins);
    tm().currentTournamentLevel = Levels::Friendly;
    tm().setCurrentMatchDifficulty();
    EXPECT_EQ(countries().DifficultyLevel, c.level) << c.wins << " wins";
  }
}

TEST_F(TournamentManagerTest, WinningFriendliesOneAfterAnother) {
  // Entry n is the level after n wins, because startTournament sets the difficulty before the
  // match adds its own win. The third friendly, with 2 wins behind it, is the first EASY one.
  const Level expected[] = {Level::VERYEASY, Level::VERYEASY, Level::EASY,   Level::EASY,
                            Level::EASY,     Level::MEDIUM,   Level::MEDIUM, Level::MEDIUM};
  for (Level level : expected) {
    tm().startTournament(0);
    EXPECT_EQ(countries().DifficultyLevel, level) << tm().FriendlyMatchDifficulty() << " wins";
    finishMatch(1, 0);
  }
  EXPECT_EQ(tm().FriendlyMatchDifficulty(), 8);
  // Adding one to INT_MAX would overflow a signed int, so the count has to stop there.
  engine.prefs().setInt("FriendlyMatchDifficulty", INT_MAX);
  tm().startTournament(0);
  finishMatch(1, 0);
  EXPECT_EQ(tm().FriendlyMatchDifficulty(), INT_MAX) << "a corrupt count does not wrap";
}

// ---- Between matches ----------------------------------------------------------------

TEST_F(TournamentManagerTest, StageMarkerFollowsTheStage) {
  tm().startTournament(2);
  ASSERT_EQ(tm().Images.size(), 4u);
  // A marker counts as lit when it has the second entry of FlagBackColors.
  auto markerLit = [&](int i) { return tm().Images[i]->color == tm().FlagBackColors[1]; };
  EXPECT_TRUE(markerLit(0));
  EXPECT_FALSE(markerLit(1) || markerLit(2) || markerLit(3));
  // The tournament above left marker 0 lit, so the friendly has to clear it, not merely avoid
  // lighting one.
  tm().startTournament(0);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(markerLit(i)) << "no marker in a friendly";
}

TEST_F(TournamentManagerTest, NextMatchAfterASemiFinalWin) {
  countries().setPlayerCountry(4);
  tm().startTournament(3);
  // Enters the semi-final directly and sets its four slots by hand; the player, 4, belongs in slot
  // 3.
  tm().currentTournamentLevel = Levels::Semifinal;
  tm().teamArray[0] = 9;  // the non-playable side loses to the playable one
  tm().teamArray[1] = 6;
  tm().teamArray[2] = 2;
  tm().teamArray[3] = 4;
  finishMatch(2, 0);
  // The results are filled in and the stage moves on before the opponent is chosen: pair 9-6 sends
  // 6 to slot 0, which is where the final's opponent, Nwz, is read.
  tm().playNextMatch();
  EXPECT_EQ(tm().teamArray[0], 6);
  EXPECT_EQ(tm().teamArray[1], 4);
  EXPECT_EQ(tm().currentTournamentLevel, Levels::Final);
  EXPECT_EQ(countries().enemyCountry, Country::Nwz);
  EXPECT_TRUE(tm().OnGoingMatch);
  EXPECT_TRUE(shown("teamStatusPanel"));
  EXPECT_FALSE(shown("matchEndPanel"));
  EXPECT_TRUE(tm().Images[3]->color == tm().FlagBackColors[1]);
}

TEST_F(TournamentManagerTest, AWonFinalOrFriendlyLeadsBackToTheSelection) {
  for (int type : {1, 0}) {
    tm().startTournament(type);
    // A friendly needs no such step, since any won friendly is the end of its competition.
    if (type == 1) tm().currentTournamentLevel = Levels::Final;
    finishMatch(1, 0);
    tm().setEndPanels();
    EXPECT_TRUE(shown("matchEndPanel"));
    tm().playNextMatch();
    EXPECT_EQ(tm().currentTournamentLevel, Levels::Over);
    EXPECT_TRUE(shown("tournamentPanel"));
    EXPECT_FALSE(shown("matchEndPanel"));
    EXPECT_EQ(modes().playMode, Mode::TurnOffeverything);
  }
}

TEST_F(TournamentManagerTest, RetryKeepsStageAndOpponentMenuKeepsTheStage) {
  tm().startTournament(1);
  tm().currentTournamentLevel = Levels::QuaterFinal;
  // Slot 6 holds the quarter-final opponent, and 3 is Eng.
  tm().teamArray[6] = 3;
  // A first argument of false makes this a tournament match, so the new opponent comes from the
  // bracket.
  mm().startMatch(false, true);
  finishMatch(0, 1);
  // Taken after the defeat and compared after the retry, to show that replaying does not fill in
  // results or move the bracket on.
  const auto bracket = tm().teamArray;
  tm().playSameMatchAgain();
  EXPECT_EQ(tm().currentTournamentLevel, Levels::QuaterFinal);
  EXPECT_EQ(countries().enemyCountry, Country::Eng);
  EXPECT_EQ(tm().teamArray, bracket);
  EXPECT_TRUE(tm().OnGoingMatch);
  EXPECT_TRUE(tm().Images[1]->color == tm().FlagBackColors[1]);

  tm().menuButtonPressed();
  EXPECT_EQ(tm().currentTournamentLevel, Levels::QuaterFinal);
  EXPECT_TRUE(shown("tournamentPanel"));
}

}  // namespace
