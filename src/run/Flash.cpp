#include "run/Flash.h"

namespace {
constexpr float kLifetime = 0.4f;  // seconds of game time a flash stays lit
}

void Flash::onSpawned() {
  // A flash handed out again while lit gets its full life from the new spawn.
  cancelInvoke("deActivate");
  invoke("deActivate", kLifetime, &Flash::deActivate);
}

void Flash::deActivate() {
  gameObject()->setActive(false);
}
