#include "run/MovingObject.h"

using platform::Vec3;

void MovingObject::awake() {
  localSpeed = startSpeed;
  startScale = gameObject()->localScale;
}

void MovingObject::update() {
  // The speed steps per frame, even while game time is frozen; motion and growth follow dt.
  if (localSpeed > topSpeed) localSpeed -= speedIncement;
  const float k = engine().clock().deltaTime() * 50.0f;
  platform::GameObject* o = gameObject();
  o->setPosition(o->position() + Vec3{Xspeed, 0.0f, localSpeed} * k);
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
