/*
 * Plays the hit sound with a puff one unit along x from this object, and stops the game to offer a
 * pass.
 */
#include "player/ballChipper.h"

#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "match/MatchManager.h"
#include "presentation/SoundManager.h"

void ballChipper::playhockeySound() {
  if (SoundManager::Instance) SoundManager::Instance->playBallHockeyHitSound();
  if (ObjectPoolManager::Instance) {
    platform::GameObject* self = gameObject();
    ObjectPoolManager::Instance->SpawnFromPool(
        "collisionPuff", self->position() + platform::Vec3{1, 0, 0}, self->rotation());
  }
}

void ballChipper::EnableBallPass() {
  if (CentralModeManager::Instance->playMode != CentralModeManager::PlayMode::StartRun) return;
  if (!MatchManager::Instance || !MatchManager::Instance->notFirstRound()) return;
  // Game time stands still while the choice is open; nothing here starts it again.
  engine().clock().setTimeScale(0);
  if (ballPassPanel) ballPassPanel->setActive(true);
}
