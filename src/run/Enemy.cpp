/*
 * Decides what a pooled defender does at trigger volumes. Spawning resets its motion and
 * animation, and EnemyManager then writes its lane and pair flag; at a DiveSpot these and the
 * player's current lane choose a cut across, a slide or neither. A cut needs the player one lane
 * away and a slide needs the same lane, so one trigger never starts both.
 */
#include "run/Enemy.h"

#include "core/ObjectPoolManager.h"
#include "player/PlayerManager.h"
#include "presentation/SoundManager.h"
#include "run/MovingObject.h"

namespace {
// The lane the player is in right now.
TrackPos playerLane(const platform::Engine& e) {
  return PlayerManager::Instance(e)->PlayerPos;
}
}  // namespace

void Enemy::awake() {
  animator = gameObject()->getComponent<platform::Animator>();
  movingObject = gameObject()->getComponent<MovingObject>();
}

void Enemy::onEnable() {
  // A random phase so that defenders do not run in step.
  const float phase = engine().random().range(0.0f, 1.0f);
  if (animator) animator->play("running", 0, phase);
}

void Enemy::onSpawned() {
  if (movingObject) movingObject->resetValues();
  if (animator) {
    // Undoes a slide from the copy's previous use, which left layer 1 at weight 0 and the flag
    // set.
    animator->setLayerWeight(1, 1.0f);
    animator->setBool("slide", false);
  }
}

bool Enemy::CanTurnLeft() {
  const TrackPos p = playerLane(engine());
  // Left is the defender's own left as it faces the player, so it heads for the player's right.
  // Outer lanes, left against right, are too far apart and match neither test.
  return (enemyPos == TrackPos::left && p == TrackPos::center) ||
         (enemyPos == TrackPos::center && p == TrackPos::right);
}

bool Enemy::CanTurnRight() {
  const TrackPos p = playerLane(engine());
  return (enemyPos == TrackPos::right && p == TrackPos::center) ||
         (enemyPos == TrackPos::center && p == TrackPos::left);
}

void Enemy::turnLeft() {
  gameObject()->setEulerAngles({0.0f, 170.0f, 0.0f});
  // At 50 speed units per second, 0.02 is 1 unit sideways per second of game time.
  if (movingObject) movingObject->Xspeed = MovingObject::MoveXSpeed;
}

void Enemy::turnRight() {
  gameObject()->setEulerAngles({0.0f, 190.0f, 0.0f});
  if (movingObject) movingObject->Xspeed = -MovingObject::MoveXSpeed;
}

void Enemy::onTriggerEnter(platform::TriggerVolume& other) {
  const std::string& name = other.gameObject()->name;
  if (name == "EnemyDestroyer") gameObject()->setActive(false);
  if (name != "DiveSpot") return;

  platform::Random& random = engine().random();
  // Pairs keep their lanes. For the rest, draws of 0 and 1 allow a cut; turning leaves enemyPos
  // unchanged, so at most one of the two tests holds.
  if (!spawnedDouble && random.range(0, 5) <= 1) {
    if (CanTurnLeft()) turnLeft();
    if (CanTurnRight()) turnRight();
  }
  // The slide compares the spawn lane: a defender that has just cut across does not slide.
  if (enemyPos == playerLane(engine()) && random.range(0, 5) <= 1) {
    if (animator) {
      animator->setLayerWeight(1, 0.0f);
      animator->setBool("slide", true);
    }
    const platform::GameObject* o = gameObject();
    ObjectPoolManager::Instance(engine())->SpawnFromPool("collisionPuff", o->position(),
                                                         o->rotation());
    if (movingObject) movingObject->slowToHalf();
    SoundManager::Instance(engine())->playDiveSound();
  }
}

void Enemy::validate(platform::Needs& needs) const {
  needs.require(ObjectPoolManager::Instance(engine()), *this, "the pools");
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
  needs.require(PlayerManager::Instance(engine()), *this, "the player rig");
}
