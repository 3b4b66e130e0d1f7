#pragma once
// The player's rig on the pitch: its controller moves the whole rig between the lanes and to
// the shooting spot; it turns routed swipes into lane changes and shot targets, reacts to
// every play mode, and holds the lane the player is in (the defenders read it).
#include <cstdint>

#include "core/CentralModeManager.h"
#include "core/Singleton.h"
#include "core/TouchInputManager.h"
#include "platform/Engine.h"
#include "run/TrackPos.h"

class Player;
class Ball;
class GoalManager;

class PlayerManager : public Singleton<PlayerManager> {
 public:
  platform::Animator* animator = nullptr;  // the rig's controller: "left", "right", "shootPos"
  Player* player = nullptr;                // the avatar, first child of the rig
  Ball* ball = nullptr;
  platform::GameObject* ballPosition = nullptr;  // where the ball sits at the stick in the run
  platform::GameObject* playerCamera = nullptr;
  TrackPos PlayerPos = TrackPos::center;
  GoalManager* goalManager = nullptr;

  void awake() override;

  void move(TouchInputManager::Direction dir);
  void moveLeft();
  void moveRight();
  void moveUp();
  void resetMoveFlags();
  void setPlayerPosition(TrackPos pos);
  void resetShoot();
  void moveToGoalPos();
  void setMode(CentralModeManager::PlayMode mode);
  void setBallTarget(TouchInputManager::Direction dir);
  void setBallTarget();
  void resetBallPos();

 private:
  bool laneMoveUnderWay() const;
  void startLaneMove(bool left, bool withSound);
  // By drag serial: the swipe that already changed (or queued) a lane, and the one that
  // jumped. A jump does not use up a swipe's lane change; a lane change ends the swipe.
  std::uint32_t laneSwipe_ = 0;
  std::uint32_t jumpSwipe_ = 0;
  // A lane move asked for while another one runs starts when that one ends; one at most.
  bool moveQueued_ = false;
  bool queuedLeft_ = false;
  bool queuedQuiet_ = false;
};
