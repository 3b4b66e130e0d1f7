#pragma once
// Relay for the kick-off animation of the run-start group: the chip's sound and puff, and,
// from the second round on, the pass-choice panel.
#include "platform/Engine.h"

class ballChipper : public platform::Behaviour<ballChipper> {
 public:
  platform::GameObject* ballPassPanel = nullptr;

  void playhockeySound();
  void EnableBallPass();
  void validate(platform::Needs& needs) const override;
};
