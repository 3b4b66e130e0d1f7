#include "player/ballChipper.h"

#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "match/MatchManager.h"
#include "presentation/SoundManager.h"

void ballChipper::playhockeySound() {
  if (SoundManager::Instance(engine())) SoundManager::Instance(engine())->playBallHockeyHitSound();
  if (ObjectPoolManager::Instance(engine())) {
    platform::GameObject* self = gameObject();
    ObjectPoolManager::Instance(engine())->SpawnFromPool(
        "collisionPuff", self->position() + platform::Vec3{1, 0, 0}, self->rotation());
  }
}

void ballChipper::EnableBallPass() {
  if (CentralModeManager::Instance(engine())->playMode != CentralModeManager::PlayMode::StartRun)
    return;
  if (!MatchManager::Instance(engine()) || !MatchManager::Instance(engine())->notFirstRound())
    return;
  engine().clock().setTimeScale(0);
  if (ballPassPanel) ballPassPanel->setActive(true);
}
