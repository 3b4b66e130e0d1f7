#pragma once
// The layer over the pitch during play: top bar with flags and score, medal counters, flash
// messages, the interlude skip prompt, the match-over banner, the backdrop behind modal
// panels and the round-fail panel. It shows what it is told; it decides nothing.
#include <string_view>

#include "core/CentralModeManager.h"
#include "core/Singleton.h"
#include "platform/Engine.h"

class UIManager : public Singleton<UIManager> {
 public:
  platform::GameObject* endRunPanel = nullptr;    // round-fail panel, up in collison
  platform::GameObject* endMatchPanel = nullptr;  // kept for bindings; never read here
  platform::Label* flashText = nullptr;  // its object carries the "flashText" animator state
  platform::Label* playerScore = nullptr;
  platform::Label* enemyScore = nullptr;
  platform::GameObject* skipText = nullptr;
  platform::GameObject* MatchOver = nullptr;
  platform::GameObject* topPanel = nullptr;
  platform::Image* countryFlag = nullptr;
  platform::Image* enemyFlag = nullptr;
  platform::Label* GoldMedal = nullptr;  // each counter's object has a "MedalText" state
  platform::Label* SilverMedal = nullptr;
  platform::Label* BronzeMedal = nullptr;
  platform::GameObject* BackPanel = nullptr;
  platform::Animator* goldAnim = nullptr;
  platform::Animator* silverAnim = nullptr;
  platform::Animator* bronzeAnim = nullptr;
  platform::Label* DebugLogUI = nullptr;  // on-screen diagnostics; nothing writes it

  void awake() override;
  void validate(platform::Needs& needs) const override;
  void onEnable() override;  // shows the wallet as stored right now, without a pulse

  // Write-only property; setting it has no effect.
  void DebugLog(std::string_view) {}

  void setMode(CentralModeManager::PlayMode mode);
  void flashUIText(std::string_view txt);
  void updatePlayerScore(int scr);
  void updateEnemyScore(int scr);
  void enableSkipText(bool flag);
  void setTopPanelVisible(bool show);
  void UpdateGoldMedal(int value);
  void UpdateSilverMedal(int value);
  void UpdateBronzeMedal(int value);
  void setMatchOverTextFalse();
  void SetBackPanel(bool v);
};
