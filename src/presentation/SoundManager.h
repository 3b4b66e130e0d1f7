#pragma once
// Five players, one per family of sounds, so a new sound cuts off only the last sound of
// its own family: music/ambience, goal cheer, stick and ball hits, whistle/pickups, dives.
#include <vector>

#include "core/Singleton.h"
#include "platform/Engine.h"

class SoundManager : public Singleton<SoundManager> {
 public:
  const platform::AudioClip* Whistle = nullptr;
  const platform::AudioClip* stadiumLoop = nullptr;
  const platform::AudioClip* goalCheer = nullptr;
  const platform::AudioClip* backGroundMusic = nullptr;
  const platform::AudioClip* ballHockeyHit = nullptr;
  const platform::AudioClip* ballGoalieHit = nullptr;
  const platform::AudioClip* whistleSound = nullptr;
  const platform::AudioClip* pickUpSound = nullptr;
  const platform::AudioClip* hockeySound = nullptr;
  std::vector<const platform::AudioClip*> diveSounds;
  platform::AudioPlayer* primaryPlayer = nullptr;    // music and stadium ambience, looping
  platform::AudioPlayer* secondaryPlayer = nullptr;  // goal cheer
  platform::AudioPlayer* thirdPlayer = nullptr;      // stick and ball hits
  platform::AudioPlayer* fourthPlayer = nullptr;     // whistle and pickups
  platform::AudioPlayer* fifthPlayer = nullptr;      // dives

  void awake() override;

  void playBackgroundMusic();
  void MatchStartSound();
  void playGoalSound();
  void playBallHockeyHitSound();
  void playBallGoalieHitSound();
  void playHockeySound();
  void playWhistleSound();
  void playPickUpSound();
  void playDiveSound();
  void muteSounds();
  void unMuteSound();

 private:
  static void playOn(platform::AudioPlayer* player, const platform::AudioClip* clip);
};
