#pragma once
// Freezes a dribble in progress and offers resume or a return to the tournament selection.
#include "platform/Engine.h"

class PausePanel : public platform::Behaviour<PausePanel> {
 public:
  platform::GameObject* tournamentsPanel = nullptr;

  void validate(platform::Needs& needs) const override;
  void pauseButtonPressed();
  void resumeButtonPressed();
  void menuButtonPressed();
};
