#pragma once
// The bot's finger: the pointer events of one gesture at a time, each handed to the session
// on its frame, as a person's finger on the glass. A tap presses a button's centre only when
// a press there would reach that button; a swipe starts off every button, in whole pixels as
// a touch screen reports them, and strays as a hand does (drawn from the bot's own random
// source, never the game's).
#include <array>
#include <cstdint>

#include "content/Bindings.h"
#include "platform/Random.h"
#include "session/Session.h"

namespace headless {

class Finger {
 public:
  Finger(session::Session& session, platform::Random& rng) : session_(session), rng_(rng) {}

  // Still on the glass: events wait for their frames.
  bool busy() const { return head_ != tail_; }
  // Hands the events due this frame to the session.
  void deliver();
  // Whether a tap would press the button bound to `label` now: shown, on top where its
  // centre is, and past its fade-in.
  bool canTap(content::Binding label) const;
  // Taps it at once; false (and nothing queued) when it cannot be pressed.
  bool tap(content::Binding label);
  // A swipe towards `degrees` (0 right, 90 up), straying up to `stray` degrees either way;
  // false when every place to start it is on a button.
  bool swipe(float degrees, float stray);

 private:
  struct Pending {
    std::uint64_t frame;
    platform::PointerEvent event;
  };
  std::uint64_t now() const { return session_.engine().frame(); }
  void queue(std::uint64_t frame, platform::PointerEvent::Kind kind, platform::Vec2 at);

  session::Session& session_;
  platform::Random& rng_;
  std::array<Pending, 16> pending_{};
  std::size_t head_ = 0, tail_ = 0;
};

}  // namespace headless
