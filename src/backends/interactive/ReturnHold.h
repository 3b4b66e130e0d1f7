#pragma once
// Looking away (a hidden page, a window that lost its focus) while a clock runs in front of
// goal or in goal, where pausing does nothing: on return the game holds under "Tap to
// continue", stepping no frame, until the player taps or presses a key. That tap is the
// frontend's own: the whole gesture reaches nothing beneath, and a recording never sees it,
// since held frames are never stepped.
#include <vector>

#include "backends/interactive/UiBatch.h"
#include "core/CentralModeManager.h"
#include "platform/Ui.h"

namespace interactive {

class ReturnHold {
 public:
  void away(const platform::Engine& engine) {
    using Mode = CentralModeManager::PlayMode;
    const CentralModeManager* m = CentralModeManager::Instance(engine);
    if (m && (m->playMode == Mode::Goal || m->playMode == Mode::Defend)) held_ = true;
  }
  bool held() const { return held_; }
  // True when the pointer event belongs to the hold (the tap that ends it, up to its
  // release) and must not be passed on.
  bool takes(platform::PointerEvent::Kind kind) {
    using K = platform::PointerEvent;
    if (kind == K::Press && held_) {
      held_ = false;
      swallowing_ = true;
      return true;
    }
    if (!swallowing_) return false;
    if (kind == K::Release || kind == K::Cancel) swallowing_ = false;
    return true;
  }
  // Any key goes on too; the key itself does nothing more.
  bool takesKey() {
    const bool was = held_;
    held_ = false;
    return was;
  }
  void draw(std::vector<OverlayQuad>& overlay, platform::Rect screen) const {
    if (!held_) return;
    overlay.push_back({screen, {0.02f, 0.04f, 0.1f, 0.55f}, "", 40, {}});
    overlay.push_back({{screen.x + 110, screen.y + screen.h / 2 - 60, screen.w - 220, 120},
                       {0.05f, 0.08f, 0.16f, 0.94f},
                       "Tap to continue",
                       52,
                       "pill"});
  }

 private:
  bool held_ = false, swallowing_ = false;
};

}  // namespace interactive
