/*
 * Plays the hit sound with a pooled puff, and separately stops game time for the pass choice when
 * a run start falls after the first round.
 */
#include "player/ballChipper.h"

#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "match/MatchManager.h"
#include "presentation/SoundManager.h"

void ballChipper::playhockeySound() {
  SoundManager::Instance(engine())->playBallHockeyHitSound();
  platform::GameObject* self = gameObject();
  // The offset is added unrotated, so the puff appears one unit along x however this object is
  // turned.
  ObjectPoolManager::Instance(engine())->SpawnFromPool(
      "collisionPuff", self->position() + platform::Vec3{1, 0, 0}, self->rotation());
}

void ballChipper::EnableBallPass() {
  if (CentralModeManager::Instance(engine())->playMode != CentralModeManager::PlayMode::StartRun)
    return;
  if (!MatchManager::Instance(engine())->notFirstRound()) return;
  // Scale 0 holds the run start while the choice is open; this class does not set it back.
  engine().clock().setTimeScale(0);
  if (ballPassPanel) ballPassPanel->setActive(true);
}

void ballChipper::validate(platform::Needs& needs) const {
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
  needs.require(ObjectPoolManager::Instance(engine()), *this, "the pools");
  needs.require(CentralModeManager::Instance(engine()) && MatchManager::Instance(engine()), *this,
                "the mode manager and the match");
}
