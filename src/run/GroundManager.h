#pragma once
// The scrolling pitch and the goal-distance countdown with its milestones. Sits on the pitch
// object itself; the pitch and the stadium backdrop are placed per phase.
#include "core/CentralModeManager.h"
#include "core/Singleton.h"
#include "platform/Engine.h"

class GroundManager : public Singleton<GroundManager> {
 public:
  float scrollSpeed = 0.5f;
  platform::Label* goalDisUI = nullptr;
  platform::GameObject* pos1 = nullptr;
  platform::GameObject* pos2 = nullptr;
  platform::GameObject* screenPos1 = nullptr;
  platform::GameObject* screenPos2 = nullptr;
  platform::GameObject* stadium = nullptr;
  platform::MeshRenderer* rend = nullptr;
  bool shortPass = true;
  bool move = false;
  static constexpr int TrackLength = 120;
  // One step of the goal-distance countdown, in seconds of game time.
  static constexpr float TickSeconds = 0.33f;
  // The goal comes into view this many ticks before the run ends.
  static constexpr int GoalInViewAt = 12;
  int goalDistance = 0;

  void awake() override;
  void start() override;
  void update() override;
  void validate(platform::Needs& needs) const override;

  bool ShortPass() const { return shortPass; }
  void ShortPass(bool value) { shortPass = value; }
  bool Move() const { return move; }
  void Move(bool value);
  int GoalDistance() const { return goalDistance; }
  void GoalDistance(int value);

  void upDateGoalDistance();
  void handleLongGoalKick();
  void setMode(CentralModeManager::PlayMode mode);

 private:
  void placeForRun();
};
