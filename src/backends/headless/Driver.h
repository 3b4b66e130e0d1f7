#pragma once
// The fixed-step driver: one engine and its play screen, advanced one engine step per frame,
// as fast as the machine allows. After each frame it reports every registered panel whose
// activity in the hierarchy changed as a "panel" event. Script runs, autoplay and tests
// drive the game through it.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "content/PlayScreen.h"
#include "platform/Engine.h"

namespace headless {

class Recorder;
class Driver;

// Follows a driver frame by frame, as the window does to draw each frame of a script.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  // Once the play screen is built, before its panels are first looked at: where a backend
  // adds what it brings to the screen (the window's demo-ad overlay).
  virtual void screenBuilt(content::PlayScreen& /*screen*/) {}
  virtual void frameDone(Driver& /*driver*/) {}
};

class Driver {
 public:
  explicit Driver(std::uint64_t seed = 1) : engine_(seed) {}
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  platform::Engine& engine() { return engine_; }
  const platform::Engine& engine() const { return engine_; }

  // The screen is built on demand, so that a script can seed the random source and write
  // preferences first, as an earlier session would have.
  bool built() const { return screen_.has_value(); }
  void build();
  content::PlayScreen& screen() {
    build();
    return *screen_;
  }
  const content::PlayScreen* builtScreen() const { return screen_ ? &*screen_ : nullptr; }

  void step();  // one frame (builds the screen first if needed)
  void run(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) step();
  }
  // Queued for the start of the next frame, like a finger on the screen.
  void pointer(platform::PointerEvent e);
  void setRecorder(Recorder* r) { recorder_ = r; }
  void setObserver(FrameObserver* o) { observer_ = o; }

  // Without a window there is no demo-ad overlay: the "demoAd" panel then stands for the
  // local ad network showing a video.
  bool demoAdShown();

 private:
  void reportPanels();
  platform::Engine engine_;
  std::optional<content::PlayScreen> screen_;
  std::vector<std::pair<platform::GameObject*, bool>> panelsSeen_;
  bool localDemoAd_ = false, demoAdSeen_ = false;
  Recorder* recorder_ = nullptr;
  FrameObserver* observer_ = nullptr;
};

}  // namespace headless
