#include "goalkeeping/Diver.h"

#include "presentation/SoundManager.h"

void Diver::onEnable() {
  if (SoundManager::Instance) SoundManager::Instance->playDiveSound();
}
