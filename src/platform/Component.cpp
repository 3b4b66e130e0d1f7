/*
 * Routes a component's timed calls to the engine's scheduler, keyed by the component and a name,
 * and collects the needs that a screen leaves unmet.
 */
#include "platform/Component.h"

#include "platform/Engine.h"

namespace platform {

void Needs::require(bool met, const Component& who, std::string_view what) {
  if (met) return;
  std::string line = who.gameObject() ? who.gameObject()->name : std::string("?");
  line += ": needs ";
  line += what;
  unmet_.push_back(std::move(line));
}

bool Component::isActiveAndEnabled() const {
  return enabled && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::scheduleCall(const char* name, float delay, float period, Callback cb) {
  // The engine is set on registration; before that there is no scheduler, so the request is
  // dropped without a message.
  if (!engine_) return;
  engine_->scheduler().schedule(this, name, engine_->clock().time(), delay, period, cb);
}

void Component::cancelInvoke(const char* name) {
  if (engine_) engine_->scheduler().cancel(this, name);
}

void Component::cancelAllInvokes() {
  if (engine_) engine_->scheduler().cancelAll(this);
}

bool Component::isInvoking(const char* name) const {
  return engine_ && engine_->scheduler().isScheduled(this, name);
}

}  // namespace platform
