#pragma once
// Plays the engine's audio players through the SDL audio device. Each frame it compares
// every player's state with what it last saw and starts, stops or pauses voices to match.
#include <SDL.h>

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/Sounds.h"
#include "platform/Engine.h"

namespace sdl {

class Mixer {
 public:
  Mixer();  // opens the device; without one it stays silent and says so once
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  void sync(platform::Engine& engine);  // after each engine step
  void setMuted(bool m) { muted_ = m; }
  bool muted() const { return muted_; }
  void setPaused(bool p);  // the whole device (focus lost)
  bool hasDevice() const { return device_ != 0; }

 private:
  struct Voice {
    const content::Sound* sound = nullptr;
    std::size_t pos = 0;
    float volume = 1;
    bool loop = false, paused = false;
    const void* owner = nullptr;  // the player; nullptr for one-shots
  };
  static void callback(void* self, Uint8* stream, int len);
  const content::Sound* sound(const platform::AudioClip* clip);

  SDL_AudioDeviceID device_ = 0;
  int rate_ = 22050;
  std::atomic<bool> muted_{false};  // read by the audio thread
  std::unordered_map<std::string, std::unique_ptr<content::Sound>> sounds_;
  struct Seen {
    unsigned serial = 0, oneShots = 0;
    bool playing = false, paused = false;
  };
  std::unordered_map<const platform::AudioPlayer*, Seen> seen_;
  // The scene's players, found again whenever objects are added.
  std::vector<const platform::AudioPlayer*> players_;
  std::size_t scannedObjects_ = 0;
  std::uint64_t scannedEngine_ = 0;  // the engine scanned: a new session is scanned afresh
  std::vector<Voice> voices_;        // touched by the audio thread under the device lock
};

}  // namespace sdl
