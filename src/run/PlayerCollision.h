#pragma once
// On the player's contact body: a defender's touch is a tackle, followed by one protected
// second of game time.
#include "platform/Engine.h"

class PlayerCollision : public platform::Behaviour<PlayerCollision> {
 public:
  static constexpr float collisoinGap = 1.0f;
  bool clsnEnabled = true;

  void onTriggerEnter(platform::TriggerVolume& other) override;
  void validate(platform::Needs& needs) const override;
  void EnableCollisionsAgain();
};
