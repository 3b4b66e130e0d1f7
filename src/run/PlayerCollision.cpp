#include "run/PlayerCollision.h"

#include "core/CentralModeManager.h"

void PlayerCollision::onTriggerEnter(platform::TriggerVolume& other) {
  if (other.gameObject()->tag != "enemy" || !clsnEnabled) return;
  CentralModeManager::Instance(engine())->SetMode(CentralModeManager::PlayMode::collison);
  clsnEnabled = false;
  // Game time is frozen by the tackle, so the protected second starts when play resumes.
  invoke("EnableCollisionsAgain", collisoinGap, &PlayerCollision::EnableCollisionsAgain);
}

void PlayerCollision::EnableCollisionsAgain() {
  clsnEnabled = true;
}

void PlayerCollision::validate(platform::Needs& needs) const {
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
}
