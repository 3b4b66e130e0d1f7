#include "run/Medal.h"

#include "core/CentralModeManager.h"
#include "presentation/SoundManager.h"
#include "run/MovingObject.h"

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
    if (CentralModeManager* c = CentralModeManager::Instance) {
      switch (type) {
        case MedalType::BRONZE:
          c->BronzeMedals(c->BronzeMedals() + 1);
          break;
        case MedalType::SILVER:
          c->SilverMedals(c->SilverMedals() + 1);
          break;
        case MedalType::GOLD:
          c->GoldMedals(c->GoldMedals() + 1);
          break;
      }
    }
    gameObject()->setActive(false);
    if (SoundManager::Instance) SoundManager::Instance->playPickUpSound();
  } else if (body->name == "EnemyDestroyer") {
    gameObject()->setActive(false);
  }
}
