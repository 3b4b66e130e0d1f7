#pragma once
// Routines: resumable step functions owned by a component. Each resume returns what to
// wait for next. They stop when their owner's object is deactivated, or when stopped.
//
//   startRoutine(this, "Fade", [this, step = 0]() mutable -> Wait {
//     switch (step++) { case 0: ...; return Wait::seconds(1); default: return Wait::done(); }
//   });
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Component;

struct Wait {
  enum Kind { NextFrame, Seconds, Done } kind = NextFrame;
  float seconds = 0;
  static Wait nextFrame() { return {NextFrame, 0}; }
  static Wait forSeconds(float s) { return {Seconds, s}; }
  static Wait done() { return {Done, 0}; }
};

// Checked handle: a stale handle (routine finished, slot reused) is ignored.
struct RoutineHandle {
  std::uint32_t slot = UINT32_MAX;
  std::uint32_t generation = 0;
  bool valid() const { return slot != UINT32_MAX; }
};

class Routines {
 public:
  static constexpr std::size_t kStorage = 96;  // bytes of captured state per routine
  static constexpr std::size_t kCapacity = 64;

  Routines();
  ~Routines();  // destroys the captured state of routines still running
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  // The first step runs at once, inside this call.
  template <class F>
  RoutineHandle start(Component* owner, const char* name, float now, F&& step) {
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= kStorage, "routine captures too much state");
    static_assert(alignof(Fn) <= alignof(std::max_align_t));
    Slot& s = acquire(owner, name);
    new (s.storage) Fn(std::forward<F>(step));
    s.resume = [](void* p) -> Wait { return (*static_cast<Fn*>(p))(); };
    s.destroy = [](void* p) { static_cast<Fn*>(p)->~Fn(); };
    return begin(s, now);
  }
  bool isRunning(RoutineHandle h) const;
  // Marks a new frame: a routine waiting for the next frame resumes at the next resumeDue
  // after this. (resumeDue alone also counts as a new frame when this was not called.)
  void beginFrame();
  void setLog(class Log* log) { log_ = log; }  // where a full table is reported
  void stop(RoutineHandle h);
  void stop(const Component* owner, const char* name);  // every routine of that key
  void stopAll(const Component* owner);
  void stopAllOnObjectTree(const class GameObject* root);  // owners under root (deactivation)
  int running() const;

  // Resumes every routine whose wait is over; called once per frame after timed calls.
  void resumeDue(float now);

 private:
  struct Slot {
    alignas(std::max_align_t) unsigned char storage[kStorage];
    Wait (*resume)(void*) = nullptr;
    void (*destroy)(void*) = nullptr;
    Component* owner = nullptr;
    const char* name = nullptr;
    std::uint32_t generation = 0;
    bool live = false;
    bool waitFrame = false;  // resume next frame
    float wakeAt = 0;        // game time
    std::uint64_t order = 0;
    std::uint64_t yieldFrame = 0;  // frame of the last step; waits end in a later frame
    bool running = false;          // inside its step
    bool stopRequested = false;    // stopped from inside its own step
  };
  Slot& acquire(Component* owner, const char* name);
  RoutineHandle begin(Slot& s, float now);
  void finish(Slot& s);
  std::vector<Slot> slots_;
  Slot overflow_;  // takes a routine when every slot is busy; it is refused
  std::uint64_t nextOrder_ = 0;
  std::uint64_t frame_ = 0;
  bool frameBegun_ = false;
  class Log* log_ = nullptr;
};

}  // namespace platform
