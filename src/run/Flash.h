#pragma once
// One pooled camera flash: lit for 0.4 s of game time from its spawn.
#include "core/IPoolObject.h"
#include "platform/Engine.h"

class Flash : public platform::Behaviour<Flash>, public IPoolObject {
 public:
  void onSpawned() override;
  void deActivate();
};
