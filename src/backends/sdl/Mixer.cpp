/*
 * Mixes the engine's sounds into SDL's audio buffer. Two threads meet here: sync() runs with the
 * game and turns changes in the players' counters into voices, while callback() runs on SDL's
 * audio thread, adds the voices up and drops finished ones. SDL holds the device lock during the
 * callback, so sync() takes the same lock around its changes to the voices. Voices point into the
 * sound cache, whose entries stay until the mixer is destroyed.
 */
#include "backends/sdl/Mixer.h"

#include <algorithm>
#include <cstdio>

namespace sdl {

Mixer::Mixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "dragflick: warning: no audio (%s); playing silently\n", SDL_GetError());
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = 22050;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &Mixer::callback;
  want.userdata = this;
  // With no changes allowed, SDL converts to whatever the hardware needs, so the callback can
  // count on mono floats.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    std::fprintf(stderr, "dragflick: warning: no audio device (%s); playing silently\n",
                 SDL_GetError());
    return;
  }
  rate_ = have.freq;
  voices_.reserve(32);
  // A device opens paused. Starting it last means the callback first runs with the rate and the
  // voice list ready.
  SDL_PauseAudioDevice(device_, 0);
}

Mixer::~Mixer() {
  // Closing the device ends the callback before the voices and sounds it reads are destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

void Mixer::setPaused(bool p) {
  if (device_) SDL_PauseAudioDevice(device_, p ? 1 : 0);
}

// Sounds are made on first use and kept by clip name, so clips with the same name share one.
const content::Sound* Mixer::sound(const platform::AudioClip* clip) {
  if (!clip) return nullptr;
  auto it = sounds_.find(clip->name);
  if (it == sounds_.end())
    it = sounds_
             .emplace(clip->name, std::make_unique<content::Sound>(content::makeSound(clip->name)))
             .first;
  return it->second.get();
}

void Mixer::sync(platform::Engine& engine) {
  if (!device_) return;
  if (engine.serial() != scannedEngine_) {
    // Another session's engine (a challenge): the old one's voices end with it.
    SDL_LockAudioDevice(device_);
    voices_.clear();
    SDL_UnlockAudioDevice(device_);
    // The records are keyed by player address, which a new engine's player could happen to reuse.
    seen_.clear();
  }
  if (engine.serial() != scannedEngine_ || engine.objects().size() != scannedObjects_) {
    scannedEngine_ = engine.serial();
    scannedObjects_ = engine.objects().size();
    players_.clear();
    for (const auto& o : engine.objects())
      if (const auto* p = o->getComponent<platform::AudioPlayer>()) players_.push_back(p);
  }
  // New clips are made before the device is locked: the audio thread never waits on them.
  for (const platform::AudioPlayer* p : players_) {
    // A player not seen before gets a record of zeros, so one that has already played counts as
    // changed.
    const Seen& s = seen_[p];
    if (p->oneShots != s.oneShots) sound(p->lastOneShot);
    if (p->serial != s.serial) sound(p->clip);
  }
  SDL_LockAudioDevice(device_);
  for (const platform::AudioPlayer* p : players_) {
    Seen& s = seen_[p];
    // One-shots have no owner, so a later play, stop or pause of their player leaves them
    // sounding.
    if (p->oneShots != s.oneShots && p->lastOneShot)
      voices_.push_back(
          {sound(p->lastOneShot), 0, p->loudness(p->lastOneShot), false, false, nullptr});
    s.oneShots = p->oneShots;
    if (p->serial != s.serial) {  // a play or a stop since the last frame
      // A new play replaces the player's old voice and starts from the beginning; after a stop
      // nothing is added back.
      voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                   [p](const Voice& v) { return v.owner == p; }),
                    voices_.end());
      if (p->playing && p->clip)
        voices_.push_back({sound(p->clip), 0, p->loudness(p->clip), p->loop, p->paused, p});
      s.serial = p->serial;
    }
    for (auto& v : voices_)
      if (v.owner == p) v.paused = p->paused, v.volume = p->loudness(p->clip), v.loop = p->loop;
    s.playing = p->playing, s.paused = p->paused;
  }
  SDL_UnlockAudioDevice(device_);
}

void Mixer::callback(void* self, Uint8* stream, int len) {
  auto& m = *static_cast<Mixer*>(self);
  float* out = reinterpret_cast<float*>(stream);
  const int n = len / int(sizeof(float));
  // SDL hands over the buffer uninitialised, and voices are added to it. When muted, the silence
  // goes out and the voices keep their positions.
  std::fill(out, out + n, 0.0f);
  if (m.muted_) return;
  for (auto& v : m.voices_) {
    if (!v.sound || v.paused) continue;
    const auto& smp = v.sound->samples;
    // Clips are made at 22050 Hz; step through them at the device's rate.
    const double step = double(v.sound->sampleRate) / double(m.rate_);
    for (int i = 0; i < n; ++i) {
      // pos counts device samples, not clip samples: for a 22050 Hz clip on a 44100 Hz device the
      // step is 0.5, so pos 100 reads sample 50.
      std::size_t idx = std::size_t(double(v.pos) * step);
      if (idx >= smp.size()) {
        // The empty check keeps a looping clip without samples from reading index 0.
        if (!v.loop || smp.empty()) break;
        v.pos = 0, idx = 0;
      }
      out[i] += smp[idx] * v.volume * 0.6f;
      ++v.pos;
    }
  }
  m.voices_.erase(std::remove_if(m.voices_.begin(), m.voices_.end(),
                                 [&](const Voice& v) {
                                   // Uses the same conversion from pos as the mixing above.
                                   // Looping voices stay until sync() removes them.
                                   return !v.loop && v.sound &&
                                          std::size_t(double(v.pos) * double(v.sound->sampleRate) /
                                                      double(m.rate_)) >= v.sound->samples.size();
                                 }),
                  m.voices_.end());
  // Voices add up past the range: two at full level reach 0.6 + 0.6 = 1.2 and are cut to 1.
  for (int i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace sdl
