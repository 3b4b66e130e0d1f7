/*
 * Keeps its object active in TurnOffeverything and inactive in every other mode.
 */
#include "goalkeeping/EmptyCamera.h"

void EmptyCamera::setMode(CentralModeManager::PlayMode mode) {
  gameObject()->setActive(mode == CentralModeManager::PlayMode::TurnOffeverything);
}
