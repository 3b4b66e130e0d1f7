// The balance report from a known list of matches: figures per difficulty, the chance to win
// a competition from the knock-outs, and no figure where nothing was played.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/BalanceReport.h"

namespace headless {

using session::Json;
namespace {

enum : int { VERYEASY = 0, EASY = 1, MEDIUM = 2, HARD = 3 };
enum : int { Friendly = 0, ChampionsTrophy = 1, MarrowfenCup = 2 };
enum : int { KO = 0, QF = 1, SF = 2, F = 3, FriendlyStage = 4 };

MatchRecord match(int difficulty, int type, int stage, bool won, bool retry = false) {
  MatchRecord m;
  m.difficulty = difficulty;
  m.tournamentType = type;
  m.stage = stage;
  m.won = won;
  m.retry = retry;
  m.goalsFor = won ? 2 : 1;
  m.goalsAgainst = won ? 1 : 2;
  m.runs = 3;
  return m;
}

// The words of the table line that starts with `first`.
std::vector<std::string> row(const std::string& table, const std::string& first) {
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> out;
    for (std::string w; words >> w;) out.push_back(w);
    if (!out.empty() && out[0] == first) return out;
  }
  return {};
}

TEST(BalanceReport, FiguresPerDifficulty) {
  std::vector<MatchRecord> ms = {match(VERYEASY, Friendly, FriendlyStage, true),
                                 match(VERYEASY, Friendly, FriendlyStage, false),
                                 match(HARD, MarrowfenCup, F, true)};
  ms[0].tackles = 3, ms[0].medals = 6, ms[0].goldenRounds = 1, ms[0].gameTime = 100;
  ms[1].runs = 4, ms[1].tackles = 1, ms[1].gameTime = 140;
  const BalanceReport r(ms, {});
  const auto& easy = r.level(VERYEASY);
  EXPECT_EQ(easy.matches, 2);
  EXPECT_EQ(easy.wins, 1);
  EXPECT_EQ(easy.runs, 7);
  EXPECT_EQ(easy.tackles, 4);
  EXPECT_EQ(r.level(EASY).matches, 0);

  const Json j = r.json();
  const Json& veryEasy = j.find("difficulties")->items()[0];
  EXPECT_DOUBLE_EQ(veryEasy.find("winRate")->asNumber(), 0.5);
  EXPECT_DOUBLE_EQ(veryEasy.find("goalsForPerMatch")->asNumber(), 1.5);
  EXPECT_DOUBLE_EQ(veryEasy.find("tacklesPerRun")->asNumber(), 0.5714);
  EXPECT_DOUBLE_EQ(veryEasy.find("medalsPerRun")->asNumber(), 0.8571);
  EXPECT_DOUBLE_EQ(veryEasy.find("goldenRoundsPerMatch")->asNumber(), 0.5);
  EXPECT_DOUBLE_EQ(veryEasy.find("matchGameSeconds")->asNumber(), 120);
  // Nothing played at EASY: no figure rather than a zero.
  const Json& notPlayed = j.find("difficulties")->items()[1];
  EXPECT_EQ(notPlayed.find("winRate")->kind(), Json::Kind::Null);
  const std::string table = r.table();
  EXPECT_EQ(row(table, "VERYEASY"),
            (std::vector<std::string>{"VERYEASY", "2", "50.0%", "1.50", "1.50", "0.57", "0.86",
                                      "0.50", "120.0", "s"}))
      << table;
  EXPECT_EQ(row(table, "EASY"),
            (std::vector<std::string>{"EASY", "0", "-", "-", "-", "-", "-", "-", "-"}));
}

TEST(BalanceReport, ChanceToWinFromTheKnockOuts) {
  const std::vector<MatchRecord> ms = {
      // A title.
      match(VERYEASY, ChampionsTrophy, KO, true), match(VERYEASY, ChampionsTrophy, QF, true),
      match(EASY, ChampionsTrophy, SF, true), match(EASY, ChampionsTrophy, F, true),
      // Lost in the semi-final; the replays that follow belong to no attempt.
      match(VERYEASY, ChampionsTrophy, KO, true), match(VERYEASY, ChampionsTrophy, QF, true),
      match(EASY, ChampionsTrophy, SF, false), match(EASY, ChampionsTrophy, SF, true, true),
      match(EASY, ChampionsTrophy, F, true),
      // A friendly between attempts changes nothing.
      match(VERYEASY, Friendly, FriendlyStage, true),
      // Lost at once.
      match(VERYEASY, ChampionsTrophy, KO, false),
      // A knock-out replayed after a loss is not a fresh attempt.
      match(VERYEASY, ChampionsTrophy, KO, true, true), match(VERYEASY, ChampionsTrophy, QF, true),
      // The session ended during this one: left out.
      match(VERYEASY, MarrowfenCup, KO, true), match(EASY, MarrowfenCup, QF, true)};
  const BalanceReport r(ms, {});
  const auto& ct = r.competition(ChampionsTrophy);
  EXPECT_EQ(ct.attempts, 3);
  EXPECT_EQ(ct.titles, 1);
  EXPECT_EQ(ct.stageMatches[KO], 4);
  EXPECT_EQ(ct.stageWins[KO], 3);
  EXPECT_EQ(ct.stageMatches[SF], 3);
  EXPECT_EQ(ct.stageWins[F], 2);
  EXPECT_EQ(r.competition(MarrowfenCup).attempts, 0);

  const Json j = r.json();
  const Json& first = j.find("competitions")->items()[0];
  EXPECT_NEAR(first.find("chanceFromKnockOuts")->asNumber(), 1.0 / 3, 1e-4);
  EXPECT_EQ(j.find("competitions")->items()[1].find("chanceFromKnockOuts")->kind(),
            Json::Kind::Null);
}

TEST(BalanceReport, TheChartHasABarPerFigureAndMarksMissingOnes) {
  const std::vector<MatchRecord> ms = {match(MEDIUM, ChampionsTrophy, KO, false)};
  SessionInfo info;
  info.seed = 12;
  info.skill = 0.25f;
  const std::string svg = BalanceReport(ms, info).svg();
  EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  EXPECT_NE(svg.find("(seed 12, skill 0.25)"), std::string::npos);
  EXPECT_NE(svg.find("<title>MEDIUM win rate: 0.0%</title>"), std::string::npos);
  EXPECT_NE(svg.find("<title>Champions chance: 0.0%</title>"), std::string::npos);
  EXPECT_NE(svg.find("no data"), std::string::npos);  // VERYEASY, EASY, HARD and the rest
}

}  // namespace
}  // namespace headless
