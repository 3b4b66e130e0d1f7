#pragma once
// The panel offered after a tackle: dribble on for one medal payment, give up the attack and
// defend, or watch a rewarded video to dribble on for free. Its object is the HUD's
// endRunPanel, shown on entering collison and hidden on the next mode change.
#include "platform/Engine.h"

class RoundFailUI : public platform::Behaviour<RoundFailUI> {
 public:
  bool resumeButtonClicked = false;
  bool defendButtonClicked = false;
  bool adBUttonClicked = false;
  platform::Button* dribbleButton = nullptr;
  platform::GameObject* AdButton = nullptr;  // kept for the layout; nothing reads it
  platform::GameObject* notEnoughMedalsText = nullptr;
  platform::GameObject* AdsFailedPanel = nullptr;

  // Button handlers.
  void onDribbleButtonClicked();
  void OnDefendButtonClicked();
  void handleAdButton();
  // A rewarded video watched to the end while this panel is up.
  void GrantAdBenifits();

  void onEnable() override;  // each showing: whistle, fresh latches, wallet check
  void validate(platform::Needs& needs) const override;
  void onDisable() override;  // the notices belong to the showing that ended
};
