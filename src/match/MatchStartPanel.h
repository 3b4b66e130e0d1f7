#pragma once
// The pre-match panel: both flags, the competition and the stage; its button starts round 1.
#include "platform/Engine.h"

class MatchStartPanel : public platform::Behaviour<MatchStartPanel> {
 public:
  platform::Image* CountryImage = nullptr;
  platform::Image* EnemyImage = nullptr;
  platform::Label* MatchLevelText = nullptr;
  platform::Label* MatchTypeText = nullptr;
  bool buttonPressed = false;  // latch of the start button, cleared whenever shown

  void onEnable() override;
  void onDisable() override;
  void SetBackPanel();
  void startMatch();
};
