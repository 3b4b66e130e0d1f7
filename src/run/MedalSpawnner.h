#pragma once
// Places medals at random lanes on a fixed beat while the run lasts.
#include <vector>

#include "core/Singleton.h"
#include "platform/Engine.h"

class MedalSpawnner : public Singleton<MedalSpawnner> {
 public:
  std::vector<platform::GameObject*> SpawnPoints;  // one per lane, far ahead of the player

  void awake() override;
  void validate(platform::Needs& needs) const override;

  void StartSpawnningMedals();
  void StopSpawningMedals();
  void medalSpawnLoop();
};
