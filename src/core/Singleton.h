#pragma once
// Generic single-instance base for a manager of type T (only AdManager uses it):
//   class AdManager : public Singleton<AdManager> { ... };
// At creation the component of type T on the own scene object becomes the instance, read
// through Singleton<T>::Instance(). A derived class that overrides awake() must call
// Singleton<T>::awake() first.
#include "platform/Engine.h"

template <class T>
class Singleton : public platform::Behaviour<T> {
 public:
  static T* Instance() { return m_Instance; }

  void awake() override {
    m_Instance = this->gameObject()->template getComponent<T>();
    self_ = this;
  }
  ~Singleton() override {
    // Compared through the base pointer: T's part is already gone here.
    if (self_ == this) m_Instance = nullptr, self_ = nullptr;
  }

 protected:
  inline static T* m_Instance = nullptr;

 private:
  inline static Singleton* self_ = nullptr;  // which base registered m_Instance
};
