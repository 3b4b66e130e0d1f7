#pragma once
// What the HUD shows follows what is so: the distance to the goal only while there is a run
// to count it, the pause button only where pausing works (the dribble), and the golden round
// named as such in the round box, where its number alone was a red 3.
#include "platform/Engine.h"

class HudCaptions : public platform::Behaviour<HudCaptions> {
 public:
  platform::GameObject* goalDistanceBox = nullptr;
  platform::GameObject* pauseButton = nullptr;
  platform::Label* roundCaption = nullptr;          // "ROUND" over the number
  platform::GameObject* roundNumber = nullptr;      // the match manager's round counter
  platform::GameObject* goldenRoundWord = nullptr;  // "ROUND" in its place in a golden round

  void update() override;
};
