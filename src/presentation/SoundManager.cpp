/*
 * Routes each sound to one of five players. Sounds on the same player replace each other, as the
 * menu music and stadium loop do, while those on different players can overlap.
 */
#include "presentation/SoundManager.h"

void SoundManager::awake() {
  Singleton::awake();
  playBackgroundMusic();
  // Needed here too: if the music clip was already assigned, the call above returns before setting
  // the loop.
  if (primaryPlayer) primaryPlayer->loop = true;
}

void SoundManager::playOn(platform::AudioPlayer* player, const platform::AudioClip* clip) {
  if (!player) return;
  player->clip = clip;
  player->play();
}

void SoundManager::playBackgroundMusic() {
  if (!primaryPlayer) return;
  // The music already on goes on without a restart (and leaves a cheer alone).
  if (primaryPlayer->clip == backGroundMusic && backGroundMusic) return;
  if (secondaryPlayer) secondaryPlayer->stop();
  playOn(primaryPlayer, backGroundMusic);
  primaryPlayer->loop = true;
  // A stadium loop still waiting to start would otherwise replace the music.
  cancelInvoke("MatchStartSound");
}

void SoundManager::MatchStartSound() {
  playOn(primaryPlayer, stadiumLoop);
}

void SoundManager::playGoalSound() {
  playOn(secondaryPlayer, goalCheer);
}

void SoundManager::playBallHockeyHitSound() {
  playOn(thirdPlayer, ballHockeyHit);
}

void SoundManager::playBallGoalieHitSound() {
  playOn(thirdPlayer, ballGoalieHit);
}

void SoundManager::playHockeySound() {
  playOn(thirdPlayer, hockeySound);
}

void SoundManager::playWhistleSound() {
  playOn(fourthPlayer, whistleSound);
}

void SoundManager::playPickUpSound() {
  playOn(fourthPlayer, pickUpSound);
}

void SoundManager::playDiveSound() {
  if (diveSounds.empty()) return;
  const int i = engine().random().range(0, static_cast<int>(diveSounds.size()));
  playOn(fifthPlayer, diveSounds[static_cast<std::size_t>(i)]);
}

void SoundManager::muteSounds() {
  if (primaryPlayer) primaryPlayer->pause();
}

void SoundManager::unMuteSound() {
  if (primaryPlayer) primaryPlayer->unPause();
}
