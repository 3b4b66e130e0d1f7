#pragma once
#include <algorithm>
#include <cmath>

#include "core/CentralModeManager.h"
#include "goalkeeping/GoalManager.h"
#include "platform/Engine.h"

// The run camera close behind the player: low enough that the player fills about a quarter
// of the screen's height with the feet near its bottom, following the lanes part of the way
// (all three stay in view), swaying a little with the stride and pushing its view wider as
// the dribble gets going. For the shot it moves in behind the shooter and narrows its view
// until the goal mouth fills about 70% of the screen's width. It only places the view:
// nothing in the game reads where the camera is.
class ChaseCamera : public platform::Behaviour<ChaseCamera> {
 public:
  using Mode = CentralModeManager::PlayMode;
  platform::Camera* camera = nullptr;
  platform::GameObject* rig = nullptr;

  // The run's view, from the rig.
  static constexpr platform::Vec3 kRunEye{0, 3.3f, -5.6f};
  static constexpr float kRunPitch = 11, kRunFov = 56, kFovPush = 4, kLaneFollow = 0.7f;
  static constexpr float kStride = 0.5f;  // seconds a stride, as the run's loop
  static constexpr float kBob = 0.035f, kSway = 0.045f, kRoll = 0.5f;  // metres, metres, degrees
  // The shot's view: behind and to the left of the spot, so the shooter stands to one side.
  static constexpr platform::Vec3 kShotEye{-0.85f, 2.5f, -8.0f};
  static constexpr float kMouthWidth = 3.66f, kMouthShare = 0.7f, kMouthHeight = 1.0f;
  static constexpr float kReferenceAspect = 720.0f / 1280.0f;
  static constexpr float kEase = 3.5f;  // how fast the view settles, per second
  // Sideways it keeps up with a lane move (0.2 s), or the player leaves a phone's narrow view.
  static constexpr float kLaneEase = 20;

  void awake() override { place(target(), 1, 1); }
  void update() override {
    const float dt = engine().clock().deltaTime();
    if (dt <= 0) return;  // frozen with the game (a tackle): the shake says the rest
    place(target(), 1 - std::exp(-kEase * dt), 1 - std::exp(-kLaneEase * dt));
  }
  void remapReferences(const platform::CloneMap& map) override {
    camera = map.mapAs(camera), rig = map.map(rig);
  }

 private:
  struct View {
    platform::Vec3 eye, look;
    float fov;
  };
  View target() {
    const CentralModeManager* modes = CentralModeManager::Instance(engine());
    const Mode mode = modes ? modes->playMode : Mode::Start;
    const platform::Vec3 at = rig ? rig->position() : platform::Vec3{};
    const GoalManager* goal = GoalManager::Instance(engine());
    if (goal && (mode == Mode::Goal || mode == Mode::Cheer)) {
      const platform::Vec3 mouth = goal->gameObject()->position();
      const platform::Vec3 eye{mouth.x + kShotEye.x, kShotEye.y, at.z + kShotEye.z};
      const platform::Vec3 look{mouth.x - 0.2f, -0.3f, mouth.z};
      const float distance = std::max(1.0f, mouth.z - eye.z);
      const float halfWidth = kMouthWidth / kMouthShare / 2;
      const float fov = 2 * std::atan(halfWidth / (distance * kReferenceAspect)) * 57.29578f;
      return {eye, look, std::clamp(fov, 20.0f, 60.0f)};
    }
    const bool running = mode == Mode::Run || mode == Mode::resumeRun;
    running_ = running;
    run_ = running ? std::min(1.0f, run_ + engine().clock().deltaTime() / 1.5f) : 0;
    const float t = engine().clock().time() * 6.2831853f / kStride;
    const float stride = running ? 1.0f : 0.0f;
    const platform::Vec3 eye{at.x * kLaneFollow + std::sin(t / 2) * kSway * stride,
                             kRunEye.y + std::abs(std::sin(t)) * kBob * stride, at.z + kRunEye.z};
    roll_ = std::sin(t / 2) * kRoll * stride;
    // A screen taller than the reference one sees more above and below: the view tilts up
    // by half what it gains below, so the player stands lower, with less empty grass under
    // the feet and not too much sky over the stand.
    const float fov = kRunFov + kFovPush * run_ * run_;
    const platform::Rect screen = engine().ui().screen();
    const float gained = platform::fittedFieldOfView(fov, {screen.w, screen.h}) / 2 - fov / 2;
    const float pitch = (kRunPitch - gained / 2) * 0.01745329f;
    const platform::Vec3 look = eye + platform::Vec3{0, -std::sin(pitch), std::cos(pitch)};
    return {eye, look, fov};
  }
  void place(const View& v, float k, float kSide) {
    platform::GameObject* o = gameObject();
    platform::Vec3 eye = o->position() + (v.eye - o->position()) * k;
    look_ = look_ + (v.look - look_) * k;
    if (running_) {  // the view slides sideways, keeping its heading
      const float x = o->position().x + (v.eye.x - o->position().x) * kSide;
      look_.x += x - eye.x, eye.x = x;
    }
    if (k >= 1) look_ = v.look;
    const platform::Vec3 d = look_ - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    o->setPosition(eye);
    o->setEulerAngles(
        {std::atan2(-d.y, flat) * 57.29578f, std::atan2(d.x, d.z) * 57.29578f, roll_});
    if (camera) camera->fieldOfView += (v.fov - camera->fieldOfView) * k;
  }
  platform::Vec3 look_{};
  float run_ = 0, roll_ = 0;
  bool running_ = false;
};
