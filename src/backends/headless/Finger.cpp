/*
 * Turns a tap or a swipe into timed pointer events and passes them to the session as the engine's
 * frame count reaches them. A gesture is first queued in a small ring and delivered from its head,
 * so whoever drives the finger calls deliver() on each frame until busy() is false. Events leave
 * in the order they were queued: one meant for a later frame holds back those behind it.
 */
#include "backends/headless/Finger.h"

#include <cmath>

namespace headless {

using platform::PointerEvent;
using platform::Vec2;

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

void Finger::deliver() {
  const std::uint64_t f = now();
  while (busy() && pending_[head_].frame <= f) {
    session_.pointer(pending_[head_].event);
    head_ = (head_ + 1) % pending_.size();
  }
}

// The ring is empty when head_ equals tail_, so one of its 16 slots stays free and 15 events fit;
// a swipe takes six.
void Finger::queue(std::uint64_t frame, PointerEvent::Kind kind, Vec2 at) {
  const std::size_t next = (tail_ + 1) % pending_.size();
  if (next == head_) return;  // never more than one gesture at a time
  pending_[tail_] = {frame, {kind, at}};
  tail_ = next;
}

bool Finger::canTap(content::Binding label) const {
  const platform::UiSystem& ui = session_.engine().ui();
  const platform::Button* b = ui.findTappable(label.text());
  if (!b) return false;
  const auto* w = b->gameObject()->getComponent<platform::Widget>();
  return w && ui.buttonAt(w->screenRect().center()) == b && platform::UiSystem::armed(*b);
}

bool Finger::tap(content::Binding label) {
  if (!canTap(label)) return false;
  const platform::Button* b = session_.engine().ui().findTappable(label.text());
  const Vec2 c = b->gameObject()->getComponent<platform::Widget>()->screenRect().center();
  // Press and release share the current frame, so on an empty ring the deliver() below hands over
  // both before tap() returns.
  queue(now(), PointerEvent::Press, c);
  queue(now(), PointerEvent::Release, c);
  deliver();
  return true;
}

bool Finger::swipe(float degrees, float stray) {
  const platform::UiSystem& ui = session_.engine().ui();
  // Whole pixels, as a touch screen reports them; the press must miss every button.
  Vec2 from{std::round(360 + rng_.range(-50.0f, 50.0f)),
            std::round(520 + rng_.range(-60.0f, 60.0f))};
  if (ui.buttonAt(from)) from = {360, 500};
  if (ui.buttonAt(from)) return false;
  // With 90 degrees, no stray and a length of 120, the swipe ends 120 above its start.
  const float a = (degrees + rng_.range(-stray, stray)) * kPi / 180;
  const float length = rng_.range(100.0f, 150.0f);
  const Vec2 to{from.x + std::cos(a) * length, from.y + std::sin(a) * length};
  constexpr int kMoves = 4;
  const std::uint64_t f = now();
  queue(f, PointerEvent::Press, from);
  // Press on frame f, moves at a quarter, half, three quarters and the full way on f+1 to f+4,
  // release on f+5.
  for (int i = 1; i <= kMoves; ++i) {
    const float u = float(i) / kMoves;
    queue(f + std::uint64_t(i), PointerEvent::Move,
          {std::round(from.x + (to.x - from.x) * u), std::round(from.y + (to.y - from.y) * u)});
  }
  queue(f + kMoves + 1, PointerEvent::Release, {std::round(to.x), std::round(to.y)});
  deliver();
  return true;
}

}  // namespace headless
