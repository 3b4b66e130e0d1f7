#pragma once
// Pool component of the particle effects (dust puffs, fireworks): every spawn restarts the
// effect from its beginning.
#include "core/IPoolObject.h"
#include "platform/Engine.h"

class PoolEffect : public platform::Behaviour<PoolEffect>, public IPoolObject {
 public:
  platform::ParticleSystem* particleSystem = nullptr;

  void awake() override;
  void onSpawned() override;
  void remapReferences(const platform::CloneMap& map) override;
};
