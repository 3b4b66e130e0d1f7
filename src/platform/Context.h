#pragma once
// One engine's managers, keyed by type: each screen finds its own (two screens in one process
// never see each other's). A fixed room of slots, so registering never allocates and a lookup
// is one index.
#include <array>
#include <cstddef>

namespace platform {

class Context {
 public:
  static constexpr std::size_t kSlots = 32;

  template <class T>
  T* get() const {
    return static_cast<T*>(slots_[slot<T>()]);
  }
  // The later of two registrations of one type wins, as a later awake did before.
  template <class T>
  void set(T* instance) {
    slots_[slot<T>()] = instance;
  }
  // Removes `instance` if it is the one registered (a replaced one leaves the newer alone).
  template <class T>
  void erase(const T* instance) {
    void*& s = slots_[slot<T>()];
    if (s == instance) s = nullptr;
  }

 private:
  static std::size_t nextSlot();  // a 33rd type is a programmer error
  template <class T>
  static std::size_t slot() {
    static const std::size_t s = nextSlot();
    return s;
  }
  std::array<void*, kSlots> slots_{};
};

}  // namespace platform
