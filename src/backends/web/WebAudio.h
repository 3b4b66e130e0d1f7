#pragma once
// Plays the engine's audio players through Web Audio, as the window's mixer does through its
// device: after each engine step it compares every player with what it last saw and starts,
// stops or pauses voices to match. Clips are synthesised once and handed to the browser as
// audio buffers. Browsers keep the audio context suspended until the first touch, click or
// key; the page resumes it then (see unlock()).
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"

namespace web {

class WebAudio {
 public:
  WebAudio();
  // Another engine than the last (a challenge's session) is followed afresh: the old
  // voices stop.
  void sync(platform::Engine& engine);
  void setMuted(bool m);
  bool muted() const { return muted_; }
  void setHidden(bool hidden);  // the page is hidden: everything stops until it shows again

 private:
  void forgetPlayers();
  int clipId(const platform::AudioClip* clip);
  struct Seen {
    unsigned serial = 0, oneShots = 0;
    bool playing = false, paused = false, loop = false;
    float volume = -1;
  };
  std::unordered_map<std::string, int> clips_;
  std::unordered_map<const platform::AudioPlayer*, Seen> seen_;
  std::vector<const platform::AudioPlayer*> players_;
  std::size_t scannedObjects_ = 0;
  std::uint64_t scannedEngine_ = 0;  // the engine scanned: a new session is scanned afresh
  bool muted_ = false, live_ = false;
};

}  // namespace web
