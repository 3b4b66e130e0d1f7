#include "run/Medal.h"

#include <climits>

#include "core/CentralModeManager.h"
#include "presentation/SoundManager.h"
#include "run/MovingObject.h"

namespace {
// A count read from an edited or corrupt save may already be at the top of the range; it
// stays there rather than wrapping round to a negative wallet.
int plusOne(int count) {
  return count < INT_MAX ? count + 1 : count;
}
}  // namespace

void Medal::onSpawned() {
  if (MovingObject* m = gameObject()->getComponent<MovingObject>()) m->resetValues();
}

void Medal::update() {
  platform::GameObject* o = gameObject();
  const float angle = rotationSpeed * engine().clock().deltaTime();
  o->localRotation = o->localRotation * platform::Quat::fromEuler({0.0f, angle, 0.0f});
}

void Medal::onTriggerEnter(platform::TriggerVolume& other) {
  platform::GameObject* body = other.gameObject();
  if (body->tag == "Player") {
    CentralModeManager* c = CentralModeManager::Instance(engine());
    switch (type) {
      case MedalType::BRONZE:
        c->BronzeMedals(plusOne(c->BronzeMedals()));
        break;
      case MedalType::SILVER:
        c->SilverMedals(plusOne(c->SilverMedals()));
        break;
      case MedalType::GOLD:
        c->GoldMedals(plusOne(c->GoldMedals()));
        break;
    }
    gameObject()->setActive(false);
    SoundManager::Instance(engine())->playPickUpSound();
  } else if (body->name == "EnemyDestroyer") {
    gameObject()->setActive(false);
  }
}

void Medal::validate(platform::Needs& needs) const {
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
}
