#pragma once
// The goal with its keeper. Against the player's shot the keeper picks its own dive when the
// shot is released (it reads the shot or guesses, by difficulty); against the opponent's
// shot each swipe of the user sets the dive, played when the shot clock ends.
#include "core/CentralModeManager.h"
#include "core/Singleton.h"
#include "core/TouchInputManager.h"
#include "platform/Engine.h"

class GoalManager : public Singleton<GoalManager> {
 public:
  // Aiming points, named from the keeper's side.
  platform::GameObject* leftTop = nullptr;
  platform::GameObject* rightTop = nullptr;
  platform::GameObject* leftBottom = nullptr;
  platform::GameObject* rightBottom = nullptr;
  platform::GameObject* bottom = nullptr;
  platform::GameObject* up = nullptr;
  platform::Animator* animator = nullptr;      // dives: "left", "right", "down", "up", "reset"
  platform::GameObject* defaultPos = nullptr;  // where the goal stands when the user defends
  platform::GameObject* goalCamera = nullptr;
  platform::Broadcast<> TouchEvent;  // raised after each dive swipe of the user
  bool leftFlag = false;
  bool rightFlag = false;
  bool upFlag = false;
  bool downFlag = false;
  TouchInputManager::Direction previousShootDir = TouchInputManager::Direction::Left;

  void awake() override;
  void validate(platform::Needs& needs) const override;

  void Defend(TouchInputManager::Direction dir);
  void Defend();
  void DefendNow();
  void ResetAnimatorFlag();
  int getSmartNessOdds();
  void setMode(CentralModeManager::PlayMode mode);

 private:
  void setApproach(bool enabled);
  void sendFlags();
};
