#pragma once
// The tournament selection panel: whenever shown, opens the competitions already unlocked.
#include <vector>

#include "platform/Engine.h"

class TournamentsPanel : public platform::Behaviour<TournamentsPanel> {
 public:
  // One per competition in unlock order (ChampionsTrophy .. Olympics); each carries a
  // button, and its child 1 is the lock badge.
  std::vector<platform::GameObject*> buttons;

  void onEnable() override;
};
