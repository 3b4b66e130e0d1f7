#pragma once
// Timed calls keyed by (owner, name), due on the game clock. The n-th call of a repeating
// entry is due at first + n * period, so periods never drift.
#include <cstdint>
#include <vector>

#include "Method.h"

namespace platform {

class Component;

class Scheduler {
 public:
  Scheduler();  // reserves room so steady play never allocates

  // period < 0: one-shot. Due at now + delay (delay < 0 counts as 0).
  void schedule(Component* owner, const char* name, float now, float delay, float period,
                Callback call);
  void cancel(const Component* owner, const char* name);  // every pending call of that key
  void cancelAll(const Component* owner);
  bool isScheduled(const Component* owner, const char* name) const;
  int pendingCount(const Component* owner, const char* name) const;
  int size() const { return static_cast<int>(entries_.size()); }

  // Runs every call due at or before `now`, earliest first, ties in scheduling order.
  // Calls scheduled while running are due no earlier than the next frame when their
  // delay is above 0; a zero delay runs in this same pass.
  void runDue(float now);

 private:
  struct Entry {
    Component* owner;
    const char* name;
    double first;
    float period;
    std::int64_t n;  // calls made so far (repeating)
    std::uint64_t seq;
    Callback call;
    bool cancelled;
    double due() const { return period < 0 ? first : first + double(period) * double(n); }
  };
  std::vector<Entry> entries_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace platform
