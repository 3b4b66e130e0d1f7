#pragma once
// The player's rig on the pitch: its controller moves the whole rig between the lanes and to
// the shooting spot; it turns routed swipes into lane changes and shot targets, reacts to
// every play mode, and holds the lane the player is in (the defenders read it).
#include "core/CentralModeManager.h"
#include "core/TouchInputManager.h"
#include "platform/Engine.h"
#include "run/TrackPos.h"

class Player;
class Ball;
class GoalManager;

class PlayerManager : public platform::Behaviour<PlayerManager> {
 public:
  platform::Animator* animator = nullptr;  // the rig's controller: "left", "right", "shootPos"
  Player* player = nullptr;                // the avatar, first child of the rig
  Ball* ball = nullptr;
  platform::GameObject* ballPosition = nullptr;  // where the ball sits at the stick in the run
  platform::GameObject* playerCamera = nullptr;
  TrackPos PlayerPos = TrackPos::center;
  static PlayerManager* Instance;
  GoalManager* goalManager = nullptr;

  ~PlayerManager() override;
  void awake() override;
  void update() override;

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
  // A lane move finished while the swipe that asked for it is still held: the rest of that
  // swipe's drag events move no further (one swipe, one lane).
  bool movedThisSwipe_ = false;
  // A lane move is under way, and whether the swipe now held is the one that asked for it:
  // a quick next swipe made while an earlier swipe's move runs must still get its own move.
  bool laneMoveAsked_ = false;
  bool swipeAskedMove_ = false;
};
