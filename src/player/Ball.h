#pragma once
// The one ball: flies in a straight line from where it was launched to its target, and
// decides every shot's outcome by what it touches (net, goalkeeper, diving opponent).
#include "platform/Engine.h"

class Ball : public platform::Behaviour<Ball> {
 public:
  platform::Vec3 target{};  // zero vector: no target
  float ballSpeed = 1;      // flight progress per second at speed factor 1
  platform::Vec3 startPos{};
  bool triggerValid = true;  // the next goal or goalkeeper contact still counts
  float count = 10;          // flight progress; 1 or more: at rest
  float speedFactor = 1;

  // Game seconds from a shot's outcome to the change of mode it makes.
  static constexpr float kSettleTime = 0.5f;
  static constexpr float kDiverSettleTime = 0.8f;  // after the diver takes the ball

  // Property Target: writing it also stops any flight where the ball is.
  platform::Vec3 Target() const { return target; }
  void Target(platform::Vec3 value);

  void update() override;
  void validate(platform::Needs& needs) const override;
  void onTriggerEnter(platform::TriggerVolume& other) override;

  void shootNow(float sf);
  void setSpeedFactor(float sf);
  void resetBall();
  void startRunning();
  void startCheering();
  void startEnemyCheer();
  void startEnemyRunning();
};
