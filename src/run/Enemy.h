#pragma once
// A pooled defender: runs at the player and, at the decision point, may cut across into
// the player's lane or go into a slide tackle.
#include "core/IPoolObject.h"
#include "platform/Engine.h"
#include "run/TrackPos.h"

class MovingObject;

class Enemy : public platform::Behaviour<Enemy>, public IPoolObject {
 public:
  platform::Animator* animator = nullptr;
  bool spawnedDouble = false;
  TrackPos enemyPos = TrackPos::left;
  MovingObject* movingObject = nullptr;

  void awake() override;
  void validate(platform::Needs& needs) const override;
  void onEnable() override;
  void onSpawned() override;
  void onTriggerEnter(platform::TriggerVolume& other) override;

  bool CanTurnLeft();
  bool CanTurnRight();
  void turnLeft();
  void turnRight();
};
