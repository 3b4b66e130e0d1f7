#include "platform/Audio.h"

#include "platform/Engine.h"

namespace platform {

// Players sound whether or not their object is active, and also when muted: the "sound"
// event records what the game asked for; the mixer applies mute and volume.

void AudioPlayer::play() {
  if (!clip) {
    engine().log().warning("audio player has no clip to play");
    return;
  }
  ++serial;
  playing = true;
  paused = false;
  startedAt = engine().clock().unscaledTime();
  engine().emit("sound", EventField::str("player", playerName),
                EventField::str("clip", clip->name));
}

void AudioPlayer::playOneShot(const AudioClip* c) {
  if (!c) return;
  ++serial;
  lastOneShot = c;
  engine().emit("sound", EventField::str("player", playerName), EventField::str("clip", c->name));
}

void AudioPlayer::stop() {
  ++serial;
  playing = false;
  paused = false;
}

void AudioPlayer::pause() {
  if (!playing || paused) return;
  paused = true;
  pausedAt = engine().clock().unscaledTime();
}

void AudioPlayer::unPause() {
  if (!playing || !paused) return;
  paused = false;
  startedAt += engine().clock().unscaledTime() - pausedAt;  // resume where it paused
}

bool AudioPlayer::isPlaying() const {
  if (!playing || paused || !clip) return false;
  if (loop) return true;
  return engine().clock().unscaledTime() - startedAt < clip->length;
}

float AudioPlayer::loudness(const AudioClip* c) const {
  if (mute) return 0;
  if (!gameObject()) return volume;
  const Settings& settings = gameObject()->engine().settings();
  return volume * (c && c->music ? settings.musicVolume() : settings.effectsVolume());
}

}  // namespace platform
