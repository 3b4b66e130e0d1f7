#pragma once
// Keeping goal on a phone, the opponent's ball creeping at the shooter's stick is a few
// pixels across: while it creeps (the user's clock), the Defend camera leans in on it,
// centring it and narrowing its view, so its drift towards its point shows; the moment it
// flies at full speed the camera swings back out to the whole goal mouth for the dive.
// Presentation only: the ball, the clock and the odds are as they were.
#include "platform/Engine.h"

class Ball;

class ShotWatch : public platform::Behaviour<ShotWatch> {
 public:
  Ball* ball = nullptr;
  platform::Vec3 baseAngles{};  // the camera's framing of the goal mouth, Euler degrees
  float baseFieldOfView = 58;
  float watchFieldOfView = 12.5f;  // while the ball creeps, on the reference screen
  float aimAbove = 0.45f;          // metres above the ball that the view centres on
  float leanIn = 0.25f;            // seconds to lean in
  float swingOut = 0.12f;          // seconds to swing back

  void onEnable() override;
  void update() override;
  float lean() const { return lean_; }  // 0 the goal mouth .. 1 watching the ball

 private:
  void frame();
  float lean_ = 0;
};
