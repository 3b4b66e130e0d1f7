#include "goalkeeping/ShotWatch.h"

#include <algorithm>
#include <cmath>

#include "core/CentralModeManager.h"
#include "player/Ball.h"

namespace {
constexpr float kDegrees = 57.2957795f;
constexpr float kCreep = 0.5f;  // speed factors below this are the ball creeping
}  // namespace

void ShotWatch::onEnable() {
  lean_ = 0;
  frame();
}

void ShotWatch::update() {
  const CentralModeManager* modes = CentralModeManager::Instance(engine());
  const bool creeping = ball && modes && modes->playMode == CentralModeManager::PlayMode::Defend &&
                        ball->count < 1 && ball->speedFactor < kCreep;
  const float dt = engine().clock().deltaTime();
  lean_ = creeping ? std::min(1.0f, lean_ + dt / leanIn) : std::max(0.0f, lean_ - dt / swingOut);
  frame();
}

void ShotWatch::frame() {
  auto* cam = gameObject()->getComponent<platform::Camera>();
  if (!cam) return;
  const float s = lean_ * lean_ * (3 - 2 * lean_);  // eased at both ends
  platform::Vec3 angles = baseAngles;
  if (s > 0 && ball) {
    // Turn from the goal-mouth framing until the ball's start lies on the view's axis, a little
    // below it: the shooter's stick and arms show above.
    const platform::Quat base = platform::Quat::fromEuler(baseAngles);
    const platform::Vec3 v = base.inverse().rotate(ball->startPos + platform::Vec3{0, aimAbove, 0} -
                                                   gameObject()->position());
    if (v.z > 1e-3f) {
      angles.x -= s * std::atan2(v.y, v.z) * kDegrees;
      angles.y += s * std::atan2(v.x, v.z) * kDegrees;
    }
  }
  gameObject()->setEulerAngles(angles);
  cam->fieldOfView = baseFieldOfView + (watchFieldOfView - baseFieldOfView) * s;
}
