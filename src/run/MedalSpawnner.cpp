/*
 * A repeating roll that may place one medal: first whether, then which lane, then which kind.
 * EnemyManager starts it with the run and stops it with the defenders; GroundManager's countdown
 * stops it earlier.
 */
#include "run/MedalSpawnner.h"

#include "core/ObjectPoolManager.h"

namespace {
constexpr float kMedalHeight = 0.7f;  // replaces the spawn point's own height
}

void MedalSpawnner::awake() {
  Singleton::awake();
}

void MedalSpawnner::StartSpawnningMedals() {
  cancelInvoke("medalSpawnLoop");  // never two loops at once
  invokeRepeating("medalSpawnLoop", 1.0f, 1.7f, &MedalSpawnner::medalSpawnLoop);
}

void MedalSpawnner::StopSpawningMedals() {
  cancelInvoke("medalSpawnLoop");
}

void MedalSpawnner::medalSpawnLoop() {
  platform::Random& random = engine().random();
  // Draws of 6 and above leave this beat empty.
  if (random.range(0, 8) > 5) return;
  const int lane = random.range(0, 3);
  const int k = random.range(0, 20);
  // Draws 0 to 14 give bronze, 15 to 18 silver and 19 gold. DestroyAndReset in EnemyManager clears
  // these same three tags.
  const char* tag = k < 15 ? "bronze" : (k < 19 ? "silver" : "gold");

  // The list has no fixed length, so a short one ends in a warning, not a read past its end.
  if (static_cast<std::size_t>(lane) >= SpawnPoints.size() || SpawnPoints[lane] == nullptr) {
    engine().log().warning("MedalSpawnner: no spawn point for lane");
    return;
  }
  const platform::Vec3 p = SpawnPoints[static_cast<std::size_t>(lane)]->position();
  ObjectPoolManager::Instance(engine())->SpawnFromPool(tag, {p.x, kMedalHeight, p.z},
                                                       platform::Quat::identity());
}

void MedalSpawnner::validate(platform::Needs& needs) const {
  needs.require(ObjectPoolManager::Instance(engine()), *this, "the pools");
}
