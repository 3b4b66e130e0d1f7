#pragma once
// One match: resets it, picks the opponent, counts the three rounds and the golden rounds
// that follow a level score, and hands a decided match to the tournament manager.
#include <string_view>

#include "core/CentralModeManager.h"
#include "core/Singleton.h"
#include "platform/Engine.h"

class TournamentManager;
class InterLevelManager;

class MatchManager : public Singleton<MatchManager> {
 public:
  static constexpr int numRounds = 3;
  int roundsRemaining = 2;  // regular rounds still to come after the current one
  TournamentManager* tournamentManager = nullptr;
  InterLevelManager* interlevelManager = nullptr;
  CentralModeManager* centerModeManager = nullptr;
  platform::GameObject* TournamentPanel = nullptr;
  platform::GameObject* TeamStatusPanel = nullptr;
  platform::GameObject* MatchStartPanel = nullptr;
  platform::GameObject* ballPassPanel = nullptr;
  platform::Label* Rounds = nullptr;
  bool tieRound = false;

  void awake() override;
  void start() override;

  void startMatch(bool friendly, bool selectNextTeam);
  void roundOver(bool ballCaught);
  std::string_view getRoundString() const;
  int getRoundNumber() const;
  bool notFirstRound() const;
  void handleTeamStatusButton();

 private:
  void showRoundNumber(int n, platform::Color c);
  void takeInstances();
};
