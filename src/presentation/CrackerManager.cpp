#include "presentation/CrackerManager.h"

#include "core/ObjectPoolManager.h"

void CrackerManager::awake() {
  Singleton::awake();
}

void CrackerManager::Play(bool v) {
  if (!v) return;
  StartCrackers();
  if (source) source->play();
}

void CrackerManager::launchOne() {
  platform::Random& rnd = engine().random();
  const int k = rnd.range(1, 3);
  const float dx = rnd.range(-2.8f, 2.8f);
  const float dy = rnd.range(-1.8f, 1.8f);
  platform::GameObject* self = gameObject();
  ObjectPoolManager::Instance(engine())->SpawnFromPool(k == 1 ? "FireWorks1" : "FireWorks2",
                                                       self->position() + platform::Vec3{dx, dy, 0},
                                                       self->rotation());
}

void CrackerManager::StartCrackers() {
  // The gaps follow game time, so a frozen game holds a burst too. Each wait is measured
  // from the burst's start, so frame rounding does not pile up over twenty gaps.
  const float start = engine().clock().time();
  platform::startRoutine(this, "StartCrackers",
                         [this, start, f = 0.0f]() mutable -> platform::Wait {
                           if (f >= stopTime) return platform::Wait::done();
                           launchOne();
                           const float timeGap = engine().random().range(0.2f, 0.5f);
                           f += timeGap;
                           const float wait = start + f - engine().clock().time();
                           return platform::Wait::forSeconds(wait > 0 ? wait : 0.0f);
                         });
}

void CrackerManager::validate(platform::Needs& needs) const {
  needs.require(ObjectPoolManager::Instance(engine()), *this, "the pools");
}
