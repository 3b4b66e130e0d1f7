#pragma once
// Shakes the goal's net where a ball reaches it: the back of the net is hit where the ball's
// line of flight meets it. Presentation only: the ball's own contact decides the goal.
#include "platform/Engine.h"

class NetHit : public platform::Behaviour<NetHit> {
 public:
  platform::GoalNet* net = nullptr;  // on this object: its local space is the net's

  void validate(platform::Needs& needs) const override;
  void onTriggerEnter(platform::TriggerVolume& other) override;
};
