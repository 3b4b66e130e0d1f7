#pragma once
// A pooled medal pickup: spins, comes down the pitch with its MovingObject, and raises one
// medal count when the player runs into it.
#include "core/IPoolObject.h"
#include "platform/Engine.h"
#include "run/MedalType.h"

class Medal : public platform::Behaviour<Medal>, public IPoolObject {
 public:
  MedalType type = MedalType::GOLD;
  float rotationSpeed = 200.0f;  // degrees per second

  void onSpawned() override;
  void update() override;
  void validate(platform::Needs& needs) const override;
  void onTriggerEnter(platform::TriggerVolume& other) override;
};
