#pragma once
// The balance report of an autoplay session, made only from the matches that were played:
// per difficulty level (matches, win rate, goals, tackles and medals per run, golden rounds,
// match length in game time) and per competition (the chance to win it from the knock-outs).
// Written as a text table, as JSON and as an SVG bar chart.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/Json.h"

namespace headless {

// One played match, from the kick-off of its first round to the final whistle.
struct MatchRecord {
  int difficulty = 0;      // InterLevelManager::Level
  int tournamentType = 0;  // TournamentManager::TournamentType
  int stage = 0;           // TournamentManager::TournamentLevels
  bool retry = false;      // the same stage played again after a loss
  bool won = false;
  int goalsFor = 0;
  int goalsAgainst = 0;
  int runs = 0;     // dribbles started
  int tackles = 0;  // dribbles stopped by a defender
  int medals = 0;   // medals picked up while dribbling
  int goldenRounds = 0;
  float gameTime = 0;  // seconds of game time
};

struct SessionInfo {
  int matchesAsked = 0;
  std::uint64_t seed = 0;
  float skill = 0;
  std::uint64_t frames = 0;
  double gameSeconds = 0;  // the whole session, menus included
};

class BalanceReport {
 public:
  static constexpr int kLevels = 4;        // VERYEASY .. HARD
  static constexpr int kCompetitions = 5;  // ChampionsTrophy .. Olympics
  static constexpr int kStages = 4;        // knockOuts .. Final

  struct LevelFigures {
    int matches = 0, wins = 0;
    int goalsFor = 0, goalsAgainst = 0;
    int runs = 0, tackles = 0, medals = 0, goldenRounds = 0;
    double gameTime = 0;
  };
  struct CompetitionFigures {
    // Attempts from a fresh draw that were played out (a lost match or the won final).
    int attempts = 0, titles = 0;
    std::array<int, kStages> stageMatches{}, stageWins{};
  };

  BalanceReport(const std::vector<MatchRecord>& matches, SessionInfo info);

  const LevelFigures& level(int l) const { return levels_[std::size_t(l)]; }
  const CompetitionFigures& competition(int type) const {
    return competitions_[std::size_t(type - 1)];
  }
  int matches() const { return matches_; }

  std::string table() const;
  session::Json json() const;
  std::string svg() const;

 private:
  SessionInfo info_;
  int matches_ = 0;
  std::array<LevelFigures, kLevels> levels_{};
  std::array<CompetitionFigures, kCompetitions> competitions_{};
};

}  // namespace headless
