#pragma once
// Asks the player to rate the game and remembers a yes across launches.
#include "platform/Engine.h"

class RatingPanel : public platform::Behaviour<RatingPanel> {
 public:
  bool buttonPressed = false;  // yes-button latch; set by the first yes, never cleared

  // Persisted under "Ratings" as 1 or 0; true only when the key exists and is above 0.
  bool RatingsDone() const;
  void RatingsDone(bool value);

  void yesButtonPressed();
  void noButtonPressed();
};
