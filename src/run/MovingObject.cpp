/*
 * Applies the shared approach step to a live object each frame: approach() packs its state, next()
 * advances it, and update() stores the new speed and position. Pooled objects need resetValues()
 * before reuse, since speed, drift and scale carry over.
 */
#include "run/MovingObject.h"

using platform::Vec3;

void MovingObject::awake() {
  localSpeed = startSpeed;
  startScale = gameObject()->localScale;
}

Approach MovingObject::approach() const {
  Approach a;
  a.position = gameObject()->position();
  a.speed = localSpeed;
  a.xSpeed = Xspeed;
  return a;
}

void MovingObject::update() {
  const float dt = engine().clock().deltaTime();
  const Approach a = next(approach(), dt);
  localSpeed = a.speed;
  platform::GameObject* o = gameObject();
  o->setPosition(a.position);
  const float k = dt * Approach::kSpeedUnitsPerSecond;
  // Only x is tested, so the last step may end slightly above 1.
  if (o->localScale.x < 1.0f) o->localScale += Vec3{scaleSpeed, scaleSpeed, scaleSpeed} * k;
}

void MovingObject::resetValues() {
  gameObject()->localScale = startScale;
  Xspeed = 0.0f;
  localSpeed = startSpeed;
}

void MovingObject::slowToHalf() {
  localSpeed *= 0.5f;
}

void MovingObject::setXSpeed(bool pos) {
  Xspeed = pos ? -MoveXSpeed : MoveXSpeed;
}
