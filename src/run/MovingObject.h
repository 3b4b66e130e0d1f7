#pragma once
// Approach motion of everything that comes down the pitch (defenders, medals, the goal):
// it speeds up frame by frame to its top speed and grows towards full size. Speeds are per
// fiftieth of a second of game time; the run goes along -z towards the player.
#include "platform/Engine.h"

class MovingObject : public platform::Behaviour<MovingObject> {
 public:
  float topSpeed = -0.3f;  // fastest z velocity (negative; more negative is faster)
  float startSpeed = -0.04f;
  float speedIncement = 0.004f;  // per frame, not per second
  float scaleSpeed = 0.0f;
  float localSpeed = 0.0f;
  platform::Vec3 startScale{1, 1, 1};
  static constexpr float MoveXSpeed = 0.02f;
  float Xspeed = 0.0f;

  void awake() override;
  void update() override;

  void resetValues();
  void slowToHalf();
  void setXSpeed(bool pos);
};
