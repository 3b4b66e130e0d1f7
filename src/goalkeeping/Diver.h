#pragma once
// The opponent who dives in and takes the ball when the player aimed no shot.
#include "platform/Engine.h"

class Diver : public platform::Behaviour<Diver> {
 public:
  void onEnable() override;  // the dive sound, each time it comes on
  void validate(platform::Needs& needs) const override;
};
