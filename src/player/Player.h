#pragma once
// The avatar on the rig: lane moves, and the shooting sequence of both shooting modes (stop,
// roll the ball to the spot, run the shot clock, release the shot when the clock ends).
#include <string_view>

#include "platform/Engine.h"

class Ball;
class InterLevelManager;

class Player : public platform::Behaviour<Player> {
 public:
  platform::Animator* animator = nullptr;
  platform::Image* UIShootClockImage = nullptr;  // fill shows the elapsed part of the clock
  Ball* ball = nullptr;
  platform::GameObject* diver = nullptr;  // takes the ball when no shot was aimed
  bool stoppedForShooting = false;
  bool BallShootingActive = false;
  InterLevelManager* interLevelManager = nullptr;
  platform::Label* UIClockText = nullptr;
  platform::GameObject* UIClockPanel = nullptr;
  platform::Trail* ballTrail = nullptr;
  float trailOriginalTime = 0;
  bool touchInputRecieved = false;

  // The shot clock's own state: one routine step per frame until the clock ends.
  struct FadeRoutine {
    Player* self = nullptr;
    float totalTimeLapse = 0;
    float startValue = 0;
    float finalValue = 0;
    bool started = false;
    platform::Wait operator()();
  };
  platform::RoutineHandle fadeHandle;  // the running clock, if any

  void awake() override;
  void validate(platform::Needs& needs) const override;
  void start() override;

  void moveLeft();
  void moveRight();
  void moveUp();
  // A side-step without the hockey sound: the swipe that asks for it has already made one.
  void stepAsideQuietly(bool left);
  void resetMoveFlags();

  void StopAndShoot();
  void StartBallShoot();
  void shootBallNow();
  void startClock(std::string_view text);
  FadeRoutine Fade();
  void shootBallNowFromClock();
  void setNormalBallSpeed();
  void hideClock();
  float getTileLapse();
  void OnTouchEventRecieved();
  void resetShoot();

  bool clockRunning() const;  // for the state dump
};
