#pragma once
// The one-per-screen manager of type T:
//   class GroundManager : public Singleton<GroundManager> { ... };
// At awake the component registers itself in its engine's context and at destruction it
// leaves it, so GroundManager::Instance(engine) is that screen's manager (or nullptr before
// awake). A derived class that overrides awake() must call Singleton<T>::awake() first.
#include "platform/Engine.h"

template <class T>
class Singleton : public platform::Behaviour<T> {
 public:
  static T* Instance(const platform::Engine& engine) { return engine.context().template get<T>(); }

  Singleton() = default;
  // A copy (an instantiated template) registers at its own awake, never as the original.
  Singleton(const Singleton& other) : platform::Behaviour<T>(other) {}
  Singleton& operator=(const Singleton&) = delete;

  void awake() override {
    self_ = static_cast<T*>(this);
    this->engine().context().set(self_);
  }
  ~Singleton() override {
    if (self_) this->engine().context().erase(self_);
  }

 private:
  T* self_ = nullptr;  // as registered, so leaving needs no cast of a half-destroyed object
};
