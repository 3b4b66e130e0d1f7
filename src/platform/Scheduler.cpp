#include "platform/Scheduler.h"

#include <cmath>
#include <cstring>

#include "platform/Clock.h"

namespace platform {

namespace {
// Frame times are sums of float steps; a call due within this margin of now is due now.
constexpr double kSlack = 1e-5;
bool sameName(const char* a, const char* b) {
  return a == b || (a && b && std::strcmp(a, b) == 0);
}
}  // namespace

Scheduler::Scheduler() {
  entries_.reserve(512);
}

void Scheduler::schedule(Component* owner, const char* name, float now, float delay, float period,
                         Callback call) {
  if (!std::isfinite(delay) || delay < 0) delay = 0;
  if (std::isnan(period)) period = -1;
  // A repeating period shorter than one frame would run many times a frame, or forever.
  if (period >= 0 && period < GameClock::kStep) period = GameClock::kStep;
  entries_.push_back(
      Entry{owner, name, static_cast<double>(now) + delay, period, 0, nextSeq_++, call, false});
}

void Scheduler::cancel(const Component* owner, const char* name) {
  for (auto& e : entries_)
    if (e.owner == owner && sameName(e.name, name)) e.cancelled = true;
}

void Scheduler::cancelAll(const Component* owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.cancelled = true;
}

bool Scheduler::isScheduled(const Component* owner, const char* name) const {
  return pendingCount(owner, name) > 0;
}

int Scheduler::pendingCount(const Component* owner, const char* name) const {
  int n = 0;
  for (const auto& e : entries_)
    if (!e.cancelled && e.owner == owner && sameName(e.name, name)) ++n;
  return n;
}

void Scheduler::runDue(float nowF) {
  const double now = static_cast<double>(nowF) + kSlack;
  for (;;) {
    // Earliest due first; ties in scheduling order. Few entries: a scan beats a heap here.
    std::size_t best = entries_.size();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Entry& e = entries_[i];
      if (e.cancelled || e.due() > now) continue;
      if (best == entries_.size() || e.due() < entries_[best].due() ||
          (e.due() == entries_[best].due() && e.seq < entries_[best].seq))
        best = i;
    }
    if (best == entries_.size()) break;
    Entry& e = entries_[best];
    Callback call = e.call;  // the call may schedule more and move the entries
    if (e.period < 0)
      e.cancelled = true;
    else
      ++e.n;
    call();
  }
  // Drop finished and cancelled entries, keeping order.
  std::size_t out = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (!entries_[i].cancelled) entries_[out++] = entries_[i];
  entries_.resize(out);
}

}  // namespace platform
