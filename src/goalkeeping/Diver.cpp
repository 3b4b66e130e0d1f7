/*
 * onEnable() uses the sound manager without a null check, so validate() requires one.
 */
#include "goalkeeping/Diver.h"

#include "presentation/SoundManager.h"

void Diver::onEnable() {
  SoundManager::Instance(engine())->playDiveSound();
}

void Diver::validate(platform::Needs& needs) const {
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
}
