#include "platform/Context.h"

#include "platform/Check.h"

namespace platform {

std::size_t Context::nextSlot() {
  static std::size_t used = 0;
  DRAGFLICK_CHECK(used < kSlots, "a slot in the engine's context for each manager type");
  return used < kSlots ? used++ : kSlots - 1;
}

}  // namespace platform
