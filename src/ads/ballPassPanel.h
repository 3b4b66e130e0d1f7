#pragma once
// The choice offered before every run of a match but the first: a short pass (full run,
// free), a long pass (short run, one medal payment) or a rewarded video for a free long pass.
#include "platform/Engine.h"

class ballPassPanel : public platform::Behaviour<ballPassPanel> {
 public:
  bool shortButtonPressed = false;
  bool longButtonPressed = false;
  bool adBUttonClicked = false;
  platform::GameObject* AdsFailedPanel = nullptr;
  platform::GameObject* notEnoughMedalsText = nullptr;
  platform::Button* longPassButton = nullptr;

  // Button handlers.
  void handleShortPassButton();
  void handleLongPassButton();
  void handleAdButton();
  // A rewarded video watched to the end while this panel is up: a free long pass.
  void GrantAdBenifits();

  void onEnable() override;  // each showing: fresh latches, wallet check
  void validate(platform::Needs& needs) const override;
  void onDisable() override;  // the notices belong to the showing that ended

 private:
  void closeAndPlay(bool shortPass);
};
