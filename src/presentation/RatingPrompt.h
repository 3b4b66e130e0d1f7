#pragma once
// Sits on the end-of-match panel: after a won final, while the player has not agreed to
// rate the game, offers the rating panel (at most once per launch).
#include "platform/Engine.h"

class RatingPanel;

class RatingPrompt : public platform::Behaviour<RatingPrompt> {
 public:
  RatingPanel* ratingPanel = nullptr;
  bool offered = false;  // the panel was offered once already in this launch

  void onEnable() override;   // the end panel is shown
  void onDisable() override;  // the end panel is left: the offer goes with it
  bool shouldOffer() const;
};
