#pragma once
// The staged interludes between the playing phases: shows the crowd group of each mode and
// ends each interlude by itself after a fixed game time, unless skipped first. The four
// groups are children of this component's own object, which is off in the playing modes.
#include "core/CentralModeManager.h"
#include "core/Singleton.h"
#include "platform/Engine.h"

class CrowdManager : public Singleton<CrowdManager> {
 public:
  platform::GameObject* startRun = nullptr;  // run-start group
  platform::GameObject* cheer = nullptr;  // cheering squad; each child an Animator with int "cheer"
  platform::GameObject* startPlayer = nullptr;    // front-menu figure
  platform::GameObject* matchCaptains = nullptr;  // the two captains of the match-start panel
  CentralModeManager* centralModeManager = nullptr;

  static constexpr float kStartRunTime = 3.0f;
  static constexpr float kEnemyRunTime = 3.0f;
  static constexpr float kCheerTime = 5.0f;

  void awake() override;
  void start() override;
  void validate(platform::Needs& needs) const override;

  void setMode(CentralModeManager::PlayMode mode);
  // Interlude ends: each acts only while its own interlude is still the current mode.
  void endStartRun();
  void startDefending();
  void endCheering();
  void endEnemyCheering();
  void setEndPanels();
  void skipPressed();
  void setCheeringSquad();
  void SetMatchStartCaptains(bool v);

 private:
  CentralModeManager* modes() const;
  bool modeIs(CentralModeManager::PlayMode m) const;
};
