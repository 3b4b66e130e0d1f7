/*
 * Restarts a particle effect on every spawn, using an assigned system or else one found among the
 * children; without either, spawning does nothing.
 */
#include "run/PoolEffect.h"

void PoolEffect::awake() {
  if (particleSystem == nullptr)
    particleSystem = gameObject()->getComponentInChildren<platform::ParticleSystem>();
}

void PoolEffect::onSpawned() {
  if (particleSystem == nullptr) return;
  particleSystem->stop();
  particleSystem->play(engine().clock().time());
}

void PoolEffect::remapReferences(const platform::CloneMap& map) {
  // A copy restarts its own effect, not the template's.
  if (particleSystem) particleSystem = map.mapAs(particleSystem);
}
