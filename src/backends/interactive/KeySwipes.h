#pragma once
// Keys stand for swipes: each key sends a short drag so the game sees the same swipe a
// finger would make. Pending events are fed to the engine one per frame; a key pressed
// while a swipe is under way follows it (one waits at most: the latest).
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/Ui.h"

namespace interactive {

enum class SwipeKey { Left, Right, Top, Bottom, LeftTop, RightTop };

class KeySwipes {
 public:
  static constexpr int kMoves = 6;
  static constexpr float kLength = 120;

  void start(SwipeKey key) {
    if (remaining_ > 0) {  // one drag at a time
      waiting_ = key, hasWaiting_ = true;
      return;
    }
    static constexpr float kAngles[6] = {180, 0, 90, 270, 135, 45};
    const float a = kAngles[int(key)] * 3.14159265f / 180.0f;
    const platform::Vec2 from{360, 500}, dir{std::cos(a), std::sin(a)};
    std::size_t n = 0;
    events_[n++] = {platform::PointerEvent::Press, from};
    for (int i = 1; i <= kMoves; ++i)
      events_[n++] = {platform::PointerEvent::Move, from + dir * (kLength * float(i) / kMoves)};
    events_[n++] = {platform::PointerEvent::Release, from + dir * kLength};
    next_ = 0, remaining_ = n;
  }
  // The event for this frame, if any.
  bool next(platform::PointerEvent& out) {
    if (remaining_ == 0 && hasWaiting_) hasWaiting_ = false, start(waiting_);
    if (remaining_ == 0) return false;
    out = events_[next_++], --remaining_;
    return true;
  }
  bool busy() const { return remaining_ > 0 || hasWaiting_; }

 private:
  std::array<platform::PointerEvent, kMoves + 2> events_{};
  std::size_t next_ = 0, remaining_ = 0;
  SwipeKey waiting_ = SwipeKey::Left;
  bool hasWaiting_ = false;
};

}  // namespace interactive
