/*
 * Runs the defender beat and the goal's entry. Entering Run starts a repeating SpawnEnemy and the
 * medal loop; each beat steps to the next lane, and one random draw, scaled by difficulty, decides
 * between nothing, one defender or a pair. GroundManager's countdown later stops the spawning,
 * activates the goal and finally halts it.
 */
#include "run/EnemyManager.h"

#include "core/ObjectPoolManager.h"
#include "goalkeeping/GoalManager.h"
#include "match/InterLevelManager.h"
#include "run/Enemy.h"
#include "run/MedalSpawnner.h"
#include "run/MovingObject.h"

using PlayMode = CentralModeManager::PlayMode;

namespace {
constexpr float kGoalStartScale = 0.6f;

platform::Quat facingPlayer() {
  return platform::Quat::fromEuler({0.0f, 180.0f, 0.0f});
}

MovingObject* goalMotion(GoalManager* goal) {
  return goal ? goal->gameObject()->getComponent<MovingObject>() : nullptr;
}
}  // namespace

void EnemyManager::awake() {
  Singleton::awake();
}

void EnemyManager::setMode(PlayMode mode) {
  // resumeRun starts nothing: the beat was only held by the frozen clock.
  if (mode != PlayMode::Run) return;
  cancelInvoke("SpawnEnemy");  // never two beats at once
  invokeRepeating("SpawnEnemy", startTime, spawnInterval, &EnemyManager::SpawnEnemy);
  MedalSpawnner::Instance(engine())->StartSpawnningMedals();
}

// The result is the upper bound of the draw in SpawnEnemy, not a percentage. Draws of 0 to 4 spawn
// nothing at every level, so a higher bound makes defenders more frequent.
int EnemyManager::getSpawnProbability() {
  switch (InterLevelManager::Instance(engine())->DifficultyLevel) {
    case InterLevelManager::Level::VERYEASY:
      return 7;
    case InterLevelManager::Level::EASY:
      return 10;
    case InterLevelManager::Level::MEDIUM:
      return 15;
    case InterLevelManager::Level::HARD:
      return 20;
  }
  // Reached for a value outside the four levels: a draw up to 2 never passes spawnLimit, so
  // nothing spawns.
  return 2;
}

// A plain cast would be wrong: index 1 is the centre point, but TrackPos 1 is right.
TrackPos EnemyManager::returnLane(int i) {
  if (i == 0) return TrackPos::left;
  if (i == 1) return TrackPos::center;
  return TrackPos::right;
}

void EnemyManager::spawnAt(int pointIndex, TrackPos lane, bool isDouble) {
  platform::GameObject* point = SpawnPoints[static_cast<std::size_t>(pointIndex)];
  if (point == nullptr) return;
  platform::GameObject* o = ObjectPoolManager::Instance(engine())->SpawnFromPool(
      "enemy", point->position(), facingPlayer());
  if (o == nullptr) return;
  if (Enemy* e = o->getComponent<Enemy>()) {
    // Written after SpawnFromPool returns, so a hook run inside that call still sees the values of
    // the copy's last use.
    e->enemyPos = lane;
    e->spawnedDouble = isDouble;
  }
}

void EnemyManager::SpawnEnemy() {
  // The lane advances on every beat, spawn or not, and is never reset: centre, right, left.
  lainIndex = lainIndex < 2 ? lainIndex + 1 : 0;
  const int p = getSpawnProbability();
  const int r = engine().random().range(0, p);
  if (r <= spawnLimit) return;

  spawnedDouble = false;
  // Only centre beats can pair. The limit uses integer division: at p = 20 it is 16 / 4 + 4 = 8,
  // so draws 5 to 8 pair; at p = 7 it is 3 / 4 + 4 = 4, so none do.
  if (lainIndex == 1 && r <= (p - 4) / 4 + 4) {
    // The pair's side defender first, so it takes the older pool copy.
    const int c = engine().random().range(0, 2);
    spawnAt(c == 0 ? 0 : 2, c == 0 ? TrackPos::left : TrackPos::right, true);
    spawnedDouble = true;
  }
  // The centre defender carries the same flag as its partner, which keeps both from cutting
  // across.
  spawnAt(lainIndex, returnLane(lainIndex), spawnedDouble);
}

void EnemyManager::activateGoalSystem(bool activate) {
  // Passing false does nothing; stopGoalSystem halts the goal, and leaves it standing in view.
  if (!activate || goalManager == nullptr) return;
  platform::GameObject* goal = goalManager->gameObject();
  MovingObject* motion = goalMotion(goalManager);
  if (motion) motion->resetValues();
  if (SpawnPoints[1]) goal->setPosition(SpawnPoints[1]->position());
  goal->localScale = {kGoalStartScale, kGoalStartScale, kGoalStartScale};
  goal->setActive(true);
  if (motion) motion->enabled = true;
}

void EnemyManager::stopGoalSystem() {
  if (MovingObject* motion = goalMotion(goalManager)) motion->enabled = false;
}

void EnemyManager::StopSpawningEnemySoldiers() {
  cancelInvoke("SpawnEnemy");
  MedalSpawnner::Instance(engine())->StopSpawningMedals();
}

void EnemyManager::DestroyAndReset() {
  ObjectPoolManager* pool = ObjectPoolManager::Instance(engine());
  pool->DisableAll("enemy");
  pool->DisableAll("gold");
  pool->DisableAll("silver");
  pool->DisableAll("bronze");
  StopSpawningEnemySoldiers();
}

void EnemyManager::validate(platform::Needs& needs) const {
  needs.require(MedalSpawnner::Instance(engine()), *this, "the medal spawner");
  needs.require(ObjectPoolManager::Instance(engine()), *this, "the pools");
  needs.require(InterLevelManager::Instance(engine()), *this, "the difficulty levels");
}
