#pragma once
// Approach motion of everything that comes down the pitch (defenders, medals, the goal):
// it speeds up frame by frame to its top speed and grows towards full size. Speeds are per
// fiftieth of a second of game time; the run goes along -z towards the player.
#include "platform/Engine.h"

// Where a thing coming down the pitch is and how fast it goes, one frame at a time. The
// component moves by it, and whatever predicts the approach (the goal's stop point, the
// bot reading the defenders) steps the same function, so a prediction is the motion.
struct Approach {
  static constexpr float kSpeedUnitsPerSecond = 50.0f;  // speeds are per fiftieth of a second
  static constexpr float kStartSpeed = -0.04f;
  static constexpr float kTopSpeed = -0.3f;
  static constexpr float kSpeedIncrement = 0.004f;  // per frame, not per second

  platform::Vec3 position;
  float speed = kStartSpeed;  // z velocity (negative; more negative is faster)
  float xSpeed = 0.0f;

  // One frame: the speed steps towards `topSpeed` every frame, even while game time is
  // frozen (dt 0); the position follows dt.
  Approach next(float topSpeed, float increment, float dt) const {
    Approach a = *this;
    if (a.speed > topSpeed) a.speed -= increment;
    a.position += platform::Vec3{xSpeed, 0.0f, a.speed} * (dt * kSpeedUnitsPerSecond);
    return a;
  }
};

class MovingObject : public platform::Behaviour<MovingObject> {
 public:
  float topSpeed = Approach::kTopSpeed;  // fastest z velocity
  float startSpeed = Approach::kStartSpeed;
  float speedIncement = Approach::kSpeedIncrement;
  float scaleSpeed = 0.0f;
  float localSpeed = 0.0f;
  platform::Vec3 startScale{1, 1, 1};
  static constexpr float MoveXSpeed = 0.02f;
  float Xspeed = 0.0f;

  void awake() override;
  void update() override;

  // Where this object is now, as the approach steps it.
  Approach approach() const;
  // `a` one frame on, with this object's tuning.
  Approach next(const Approach& a, float dt) const { return a.next(topSpeed, speedIncement, dt); }

  void resetValues();
  void slowToHalf();
  void setXSpeed(bool pos);
};
