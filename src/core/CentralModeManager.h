#pragma once
// The spine of the game: the one current play mode, its broadcast to the listening
// managers, the mode's own side effects, swipe routing by mode, the match score and the
// medal wallet (kept in the preference store).
//
// Medal properties use accessor pairs: GoldMedals() reads the store (and refreshes the
// cached goldMedals), GoldMedals(value) writes the store and pulses the HUD counter.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "core/TouchInputManager.h"
#include "platform/Engine.h"

class PlayerManager;
class GoalManager;
class DressManager;

class CentralModeManager : public Singleton<CentralModeManager> {
 public:
  enum class PlayMode : int32_t {
    Run = 0,
    Goal = 1,
    Defend = 2,
    collison = 3,
    resumeRun = 4,
    Cheer = 5,
    StartRun = 6,
    startEnemyRun = 7,
    EnemyCheer = 8,
    TurnOffeverything = 9,
    VictoryCheer = 10,
    Start = 11,
  };
  using PlayModeEvent = platform::Broadcast<PlayMode>;

  PlayerManager* playerManager = nullptr;
  GoalManager* goalManager = nullptr;
  DressManager* dressManager = nullptr;
  PlayMode playMode = PlayMode::collison;  // changed only by SetMode
  PlayModeEvent playModeEvent;             // listeners registered by the content setup
  int playerScore = 0;
  int enemyScore = 0;
  int goldMedals = 0;  // last value read from or written to the store
  int silverMedals = 0;
  int bronzeMedals = 0;

  // One payment for a second chance or a long pass.
  static constexpr int kGoldPrice = 5;
  static constexpr int kSilverPrice = 10;
  static constexpr int kBronzePrice = 20;

  void awake() override;
  void start() override;
  void validate(platform::Needs& needs) const override;

  // Ignores the current mode; otherwise stores, broadcasts, then applies the side effects.
  // A change must be declared in core/PlayFlow.h and never asked for from inside another
  // (checked as programmer errors).
  void SetMode(PlayMode playMode);
  void handleInput(TouchInputManager::Direction dir);
  void IncrementScore();
  int getPlayerScore() const { return playerScore; }
  int getEnemyScore() const { return enemyScore; }
  void resetScore();
  bool didPLayerWon() const { return playerScore > enemyScore; }

  // Wallet. Every read goes to the store, and reads a count: a stored value below zero
  // (an altered file) is corrupt, warned about once and counted, and stored again, as 0.
  int GoldMedals();
  void GoldMedals(int value);
  int SilverMedals();
  void SilverMedals(int value);
  int BronzeMedals();
  void BronzeMedals(int value);
  bool EnoughMedals();
  void deductMedals();

 private:
  DressManager* dress();
  int medalCount(std::string_view key);
  std::string turnText_;   // "<opponent>'s turn", reserved at awake
  bool changing_ = false;  // inside SetMode: its broadcast and side effects
};

const char* toString(CentralModeManager::PlayMode mode);
