/*
 * Holds the state of a competition in public fields that its methods share. teamArray keeps the
 * live stage in its front slots, 16, 8, 4, then 2, with the player in the last of them;
 * currentTournamentLevel says which stage that is, and the four block vectors show each stage's
 * flags. A competition opens with startTournament, and playNextMatch carries it on after a win.
 */
#pragma once
// The competitions: the sixteen-team draw, simulated results of the other matches, the
// opponent of each stage, the end of a match, progression, unlocking and difficulty.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/Engine.h"

class InterLevelManager;
class MatchManager;

class TournamentManager : public Singleton<TournamentManager> {
 public:
  // The numbers matter: 0 to 3 index the difficulty rows and the stage markers, so the bracket
  // stages must stay first and in order.
  enum class TournamentLevels : int32_t {
    knockOuts = 0,
    QuaterFinal = 1,
    Semifinal = 2,
    Final = 3,
    Friendly = 4,
    Over = 5,
  };
  // Values index the stadium pictures, give the difficulty column as value - 1, and are compared
  // with the stored unlock number, so renumbering would change the meaning of saved progress.
  enum class TournamentType : int32_t {
    Friendly = 0,
    ChampionsTrophy = 1,
    MarrowfenCup = 2,
    WorldCup = 3,
    WorldHockyCup = 4,
    Olympics = 5,
  };
  static constexpr int kBracketSize = 16;

  TournamentLevels currentTournamentLevel = TournamentLevels::knockOuts;
  TournamentType currentTournamentType = TournamentType::Friendly;
  std::array<int, kBracketSize> teamArray{};  // slot -> Country value
  // Countries not yet drawn, in two pools; each draw removes one.
  std::vector<int> playAbleTeams;
  std::vector<int> nonPlayAbleTeams;
  std::vector<platform::Image*> knockOutBlocks;     // 16 cells
  std::vector<platform::Image*> quaterFinalBlocks;  // 8 cells
  std::vector<platform::Image*> semifinalBlocks;    // 4 cells
  std::vector<platform::Image*> FinalBlocks;        // 2 cells
  InterLevelManager* interlevelManager = nullptr;
  MatchManager* matchManager = nullptr;
  platform::GameObject* TournamentPanel = nullptr;
  platform::GameObject* MatchEndUI = nullptr;
  std::string NullSprite;
  std::vector<platform::Image*> Images;         // stage markers knockOuts..Final
  std::vector<platform::Color> FlagBackColors;  // [0] normal, [1] current stage
  // Set through SetMatchFlag and cleared by matchOver, which ignores calls while it is false.
  bool OnGoingMatch = false;

  void awake() override;
  void start() override;

  // Persisted progress; every access goes to the preference store.
  int TournamentsUnlocked() const;
  void TournamentsUnlocked(int value);
  int FriendlyMatchDifficulty() const;
  void FriendlyMatchDifficulty(int value);

  // Bracket and results.
  void startTournament(int index);
  void setTournamentType(int i);
  void intializeTournament();
  int getPlayAbleTeam();
  int getNonPlayAbleTeam();
  int getNextTeam();
  int randomMatch(int team1Index, int team2Index);
  int getTeamPower(int teamIndex) const;
  void fillResults(TournamentLevels level);
  int geteamsToCheck(TournamentLevels level) const;
  TournamentLevels getNextLevel(TournamentLevels level) const;
  // Gives -1 when randomly is false and the level is not a bracket stage.
  int getEnemyTeamIndex(bool randomly);
  void matchOver();
  std::string getCurrentTournamentType() const;
  std::string_view getCurrentMatchLevel() const;

  // Progression and difficulty.
  void unlockNextTournament();
  void setCurrentMatchDifficulty();
  void setActiveSlab();
  void SetMatchFlag(bool value);
  void refreshLevelTextures();
  void assignTexture(TournamentLevels level, int i);
  void setEndPanels();
  void SetMatchEndUI(bool v);
  void playNextMatch();
  void playSameMatchAgain();
  void menuButtonPressed();

 private:
  void takeInstances();
  int pickFrom(std::vector<int>& pool);
  std::vector<platform::Image*>* column(TournamentLevels level);
};

const char* toString(TournamentManager::TournamentLevels l);
const char* toString(TournamentManager::TournamentType t);
