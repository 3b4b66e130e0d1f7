/*
 * Plays the dive sound at every activation, hence validate requires the sound manager.
 */
#include "goalkeeping/Diver.h"

#include "presentation/SoundManager.h"

void Diver::onEnable() {
  SoundManager::Instance->playDiveSound();
}

void Diver::validate(platform::Needs& needs) const {
  needs.require(SoundManager::Instance, *this, "the sound manager");
}
