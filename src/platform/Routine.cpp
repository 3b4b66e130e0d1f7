/*
 * Runs resumable step functions out of a fixed table of slots. A start builds the callable inside
 * a slot and runs its first step at once; after that, each resumeDue pass runs the steps whose
 * wait is over. Stops and normal ends meet in finish, which destroys the captured state, or only
 * leaves a request while that step is still on the stack. Start order and a frame counter decide
 * who runs and when.
 */
#include "platform/Routine.h"

#include <cstring>

#include "platform/Events.h"
#include "platform/GameObject.h"

namespace platform {

namespace {
constexpr float kSlack = 1e-5f;  // as for timed calls: float frame sums land a hair early
}

Routines::Routines() {
  slots_.resize(kCapacity);
}

Routines::~Routines() {
  for (auto& s : slots_) {
    // With this still set, finish would only record a stop request and the captured state would
    // never be destroyed.
    s.running = false;
    finish(s);
  }
}

Routines::Slot& Routines::acquire(Component* owner, const char* name) {
  Slot* free = &overflow_;
  for (auto& s : slots_)
    if (!s.live) {
      free = &s;
      break;
    }
  free->owner = owner;
  free->name = name;
  return *free;
}

RoutineHandle Routines::begin(Slot& s, float now) {
  bool refuse = false;
  if (&s == &overflow_) {
    if (log_) log_->warning("too many routines running; one was not started");
    refuse = true;
  } else if (s.owner && s.owner->gameObject() && !s.owner->gameObject()->activeInHierarchy()) {
    // As with deactivation: an inactive object runs no routines.
    if (log_) log_->warning("routine not started: its object is inactive");
    refuse = true;
  }
  // The callable is already built in the slot, so it must be destroyed here; finish would return
  // early, as the slot is not live.
  if (refuse) {
    s.destroy(s.storage);
    s.resume = nullptr;
    s.destroy = nullptr;
    s.owner = nullptr;
    s.name = nullptr;
    return {};
  }
  // Live before the first step, so a routine started from inside that step cannot take this slot.
  s.live = true;
  ++s.generation;
  s.order = nextOrder_++;
  s.waitFrame = true;
  s.wakeAt = now;
  s.yieldFrame = frame_;
  s.running = true;
  s.stopRequested = false;
  auto index = static_cast<std::uint32_t>(&s - slots_.data());
  RoutineHandle h{index, s.generation};
  Wait w = s.resume(s.storage);
  s.running = false;
  if (s.stopRequested || w.kind == Wait::Done) {
    finish(s);
    return h;
  }
  s.waitFrame = w.kind == Wait::NextFrame;
  s.wakeAt = now + (w.seconds > 0 ? w.seconds : 0.0f);
  s.yieldFrame = frame_;
  return h;
}

void Routines::finish(Slot& s) {
  if (!s.live) return;
  if (s.running) {  // inside its own step: end it when the step returns
    s.stopRequested = true;
    return;
  }
  // Cleared first, so a stop made by the captured state's destructor finds nothing to end.
  s.live = false;
  if (s.destroy) s.destroy(s.storage);
  s.resume = nullptr;
  s.destroy = nullptr;
  s.owner = nullptr;
  s.name = nullptr;
}

bool Routines::isRunning(RoutineHandle h) const {
  if (!h.valid() || h.slot >= slots_.size()) return false;
  const Slot& s = slots_[h.slot];
  return s.live && s.generation == h.generation && !s.stopRequested;
}

void Routines::stop(RoutineHandle h) {
  if (!isRunning(h)) return;
  finish(slots_[h.slot]);
}

void Routines::stop(const Component* owner, const char* name) {
  for (auto& s : slots_)
    if (s.live && s.owner == owner && s.name && name &&
        (s.name == name || std::strcmp(s.name, name) == 0))
      finish(s);
}

void Routines::stopAll(const Component* owner) {
  for (auto& s : slots_)
    if (s.live && s.owner == owner) finish(s);
}

void Routines::stopAllOnObjectTree(const GameObject* root) {
  for (auto& s : slots_) {
    if (!s.live || !s.owner) continue;
    for (const GameObject* o = s.owner->gameObject(); o; o = o->parent())
      if (o == root) {
        finish(s);
        break;
      }
  }
}

int Routines::running() const {
  int n = 0;
  for (const auto& s : slots_)
    if (s.live && !s.stopRequested) ++n;
  return n;
}

void Routines::beginFrame() {
  ++frame_;
  frameBegun_ = true;
}

void Routines::resumeDue(float now) {
  // A routine stepped between beginFrame and this call carries the current frame number, so it
  // waits for the next pass.
  if (!frameBegun_) ++frame_;
  frameBegun_ = false;
  // Resume in start order; routines started during this pass wait for the next one.
  const std::uint64_t passEnd = nextOrder_;
  std::uint64_t after = 0;
  bool first = true;
  // Steps may start or stop others, so the table is searched afresh each time; the rising `after`
  // gives each routine at most one step per pass.
  for (;;) {
    Slot* next = nullptr;
    for (auto& s : slots_) {
      if (!s.live || s.running || s.order >= passEnd) continue;
      if (!first && s.order <= after) continue;
      if (s.yieldFrame >= frame_) continue;
      if (!s.waitFrame && now + kSlack < s.wakeAt) continue;
      if (!next || s.order < next->order) next = &s;
    }
    if (!next) break;
    after = next->order;
    first = false;
    Slot& s = *next;
    s.running = true;
    Wait w = s.resume(s.storage);
    s.running = false;
    if (s.stopRequested || w.kind == Wait::Done) {
      finish(s);
      continue;
    }
    s.waitFrame = w.kind == Wait::NextFrame;
    // Counted from now, not the old wakeAt: due at 1.0 but resumed at 1.02, a one-second wait ends
    // at 2.02.
    s.wakeAt = now + (w.seconds > 0 ? w.seconds : 0.0f);
    s.yieldFrame = frame_;
  }
}

}  // namespace platform
