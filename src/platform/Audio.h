#pragma once
// Audio players as data. Playing emits a "sound" event; a mixer backend reads the players.
#include <string>

#include "Component.h"

namespace platform {

// A clip is known by its name (the field that holds it); the backend makes its samples.
struct AudioClip {
  std::string name;
  float length = 1;    // seconds
  bool music = false;  // follows the music volume setting; every other clip the effects'
};

class AudioPlayer : public Behaviour<AudioPlayer> {
 public:
  std::string playerName;  // as reported in events, e.g. "primary"
  const AudioClip* clip = nullptr;
  bool loop = false;
  float volume = 1;
  bool mute = false;

  void play();                           // restarts `clip`
  void playOneShot(const AudioClip* c);  // layered over whatever plays; leaves `clip` alone
  void stop();
  void pause();
  void unPause();
  bool isPlaying() const;  // by real time elapsed against the clip length
  // How loud a mixer plays `c` on this player: silent when muted, else its volume scaled by
  // the player's volume setting for music or for effects.
  float loudness(const AudioClip* c) const;

  // Read by a mixer: `serial` is bumped on every play and stop, `oneShots` on every
  // playOneShot (which sets lastOneShot).
  unsigned serial = 0;
  unsigned oneShots = 0;
  const AudioClip* lastOneShot = nullptr;
  float startedAt = 0;  // unscaled time
  bool playing = false;
  bool paused = false;
  float pausedAt = 0;  // unscaled time of the pause
};

}  // namespace platform
