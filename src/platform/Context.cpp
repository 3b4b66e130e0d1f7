#include "platform/Context.h"

#include <atomic>
#include <cstdlib>

#include "platform/Check.h"

namespace platform {

std::size_t Context::nextSlot() {
  // Types are numbered once per process, whichever engine (or thread) asks first.
  static std::atomic<std::size_t> used{0};
  const std::size_t slot = used.fetch_add(1);
  // Two types in one slot would read one manager as the other: no way to carry on.
  if (!DRAGFLICK_CHECK(slot < kSlots, "a slot in the engine's context for each manager type"))
    std::abort();
  return slot;
}

}  // namespace platform
