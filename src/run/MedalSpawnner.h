#pragma once
// Places medals at random lanes on a fixed beat while the run lasts.
#include <vector>

#include "platform/Engine.h"

class MedalSpawnner : public platform::Behaviour<MedalSpawnner> {
 public:
  static MedalSpawnner* Instance;
  std::vector<platform::GameObject*> SpawnPoints;  // one per lane, far ahead of the player

  ~MedalSpawnner() override;
  void awake() override;

  void StartSpawnningMedals();
  void StopSpawningMedals();
  void medalSpawnLoop();
};
