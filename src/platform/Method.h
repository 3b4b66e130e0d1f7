#pragma once
// References to a component's own operations: what timed calls, animation events,
// buttons and broadcasts call. Plain data, so copying or storing one never allocates.
#include <vector>

namespace platform {

class Component;

template <class... Args>
struct MethodRef {
  Component* target = nullptr;
  void (Component::*method)(Args...) = nullptr;

  template <class T>
  static MethodRef of(T* t, void (T::*m)(Args...)) {
    return {t, static_cast<void (Component::*)(Args...)>(m)};
  }
  explicit operator bool() const { return target != nullptr && method != nullptr; }
  void operator()(Args... a) const {
    if (*this) (target->*method)(a...);
  }
  friend bool operator==(const MethodRef&, const MethodRef&) = default;
};

using Callback = MethodRef<>;

// A list of listeners called in registration order, synchronously.
template <class... Args>
class Broadcast {
 public:
  template <class T>
  void addListener(T* t, void (T::*m)(Args...)) {
    listeners_.push_back(MethodRef<Args...>::of(t, m));
  }
  void addListener(MethodRef<Args...> ref) { listeners_.push_back(ref); }
  void invoke(Args... a) const {
    for (const auto& l : listeners_) l(a...);
  }
  const std::vector<MethodRef<Args...>>& listeners() const { return listeners_; }
  std::vector<MethodRef<Args...>>& listeners() { return listeners_; }

 private:
  std::vector<MethodRef<Args...>> listeners_;
};

}  // namespace platform
