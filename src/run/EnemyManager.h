#pragma once
// Sends the defenders down the lanes on a fixed beat during the run, brings the goal into
// view near its end, and clears the pitch when a run is abandoned.
#include <array>

#include "core/CentralModeManager.h"
#include "core/Singleton.h"
#include "platform/Engine.h"
#include "run/TrackPos.h"

class GoalManager;

class EnemyManager : public Singleton<EnemyManager> {
 public:
  std::array<platform::GameObject*, 3> SpawnPoints{};  // left, centre, right
  float spawnInterval = 1.0f;
  float startTime = 2.0f;
  GoalManager* goalManager = nullptr;
  int lainIndex = 0;
  static constexpr int spawnLimit = 4;
  bool spawnedDouble = false;

  void awake() override;
  void validate(platform::Needs& needs) const override;

  void setMode(CentralModeManager::PlayMode mode);
  void SpawnEnemy();
  int getSpawnProbability();
  TrackPos returnLane(int i);
  void activateGoalSystem(bool activate);
  void stopGoalSystem();
  void StopSpawningEnemySoldiers();
  void DestroyAndReset();

 private:
  void spawnAt(int pointIndex, TrackPos lane, bool isDouble);
};
