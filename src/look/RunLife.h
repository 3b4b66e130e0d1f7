#pragma once
// Life in the dribble: teammates and an umpire alongside, the crowd getting up as the goal
// nears, the distance's pulse and speed lines. Pure look: none of it changes the game.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/CentralModeManager.h"
#include "match/Country.h"
#include "platform/Engine.h"
#include "run/GroundManager.h"

namespace runlife {
using Mode = CentralModeManager::PlayMode;
inline bool dribbling(Mode m) {
  return m == Mode::Run || m == Mode::resumeRun || m == Mode::collison;
}
inline Mode currentMode(const platform::Engine& e) {
  return CentralModeManager::Instance(e)->playMode;
}
// Each of them reads the mode every frame.
inline void needModes(platform::Needs& needs, const platform::Component& who) {
  needs.require(CentralModeManager::Instance(who.engine()), who, "the mode manager");
}
}  // namespace runlife

// The teammates wear the player's kit (copied from the avatar, whoever it plays for) with
// faces of their own; everyone stays in the dribble and drifts a little, ahead and back.
class Alongside : public platform::Behaviour<Alongside> {
 public:
  void validate(platform::Needs& needs) const override { runlife::needModes(needs, *this); }
  struct Runner {
    platform::GameObject* place = nullptr;  // the figure's animator keys its root inside this
    platform::GameObject* figure = nullptr;
    platform::Vec3 at{};
    float drift = 0, phase = 0;  // metres along the pitch, radians
    int face = -1;               // a teammate's face in the avatar's country; -1 the umpire
  };
  std::array<Runner, 3> runners{};
  platform::MeshRenderer* avatarBody = nullptr;
  platform::GameObject* group = nullptr;
  // The faces' pictures by playable country, six each.
  std::array<std::array<std::string, 6>, kPlayableCountryCount> faces{};

  void update() override {
    const bool shown = runlife::dribbling(runlife::currentMode(engine()));
    if (group->activeSelf() != shown) group->setActive(shown);
    if (!shown) return;
    const float now = engine().clock().time();
    const std::string& kit = avatarBody->material.mainTexture;
    for (Runner& r : runners) {
      if (!r.figure) continue;
      r.place->localPosition =
          r.at + platform::Vec3{0, 0, r.drift * std::sin(now * 0.35f + r.phase)};
      if (r.face < 0 || kit == dressed_) continue;
      r.figure->child(3)->getComponent<platform::MeshRenderer>()->material.mainTexture = kit;
      const int country = kit.size() > 4 ? kit.back() - '0' : 0;
      r.figure->child(2)->getComponent<platform::MeshRenderer>()->material.mainTexture =
          faces[std::size_t(std::clamp(country, 0, kPlayableCountryCount - 1))]
               [std::size_t(r.face)];
    }
    dressed_ = kit;
  }

 private:
  std::string dressed_;
};

// The stand's crowd gets up as the goal nears and cheers on the shot; a wave runs along it at
// each milestone of the distance.
class CrowdExcitement : public platform::Behaviour<CrowdExcitement> {
 public:
  void validate(platform::Needs& needs) const override { runlife::needModes(needs, *this); }
  std::array<platform::Spectators*, 4> stands{};
  const GroundManager* ground = nullptr;

  void update() override {
    const CentralModeManager::PlayMode m = runlife::currentMode(engine());
    const int distance = ground->goalDistance;
    float want = 0;
    if (runlife::dribbling(m)) want = std::clamp((45.0f - float(distance)) / 35.0f, 0.0f, 1.0f);
    if (m == CentralModeManager::PlayMode::Goal || m == CentralModeManager::PlayMode::Cheer)
      want = 1;
    const float dt = engine().clock().deltaTime();
    level_ += (want - level_) * std::min(1.0f, dt * 2);
    const bool milestone = distance != seen_ && (distance == 80 || distance == 40 ||
                                                 distance == GroundManager::GoalInViewAt);
    seen_ = distance;
    for (platform::Spectators* s : stands) {
      if (!s) continue;
      s->excitement = level_;
      if (milestone && runlife::dribbling(m)) s->waveStart = engine().clock().time();
    }
  }

 private:
  float level_ = 0;
  int seen_ = -1;
};

// The distance counter swells and glows gold for a moment at every tenth metre, and at
// each of the last five.
class DistancePulse : public platform::Behaviour<DistancePulse> {
 public:
  void validate(platform::Needs& needs) const override { runlife::needModes(needs, *this); }
  const GroundManager* ground = nullptr;
  platform::Label* label = nullptr;

  void start() override { size_ = label->fontSize, colour_ = label->color; }
  void update() override {
    const int d = ground->goalDistance;
    const float now = engine().clock().time();
    if (d != seen_ && runlife::dribbling(runlife::currentMode(engine())) && d > 0 &&
        (d % 10 == 0 || d <= 5))
      since_ = now;
    seen_ = d;
    const float t = now - since_, k = t >= 0 && t < kPulse ? std::sin(t / kPulse * 3.14159f) : 0;
    label->fontSize = size_ * (1 + 0.3f * k);
    label->color = {colour_.r + (kGlow.r - colour_.r) * k, colour_.g + (kGlow.g - colour_.g) * k,
                    colour_.b + (kGlow.b - colour_.b) * k, colour_.a};
  }

 private:
  static constexpr float kPulse = 0.45f;
  static constexpr platform::Color kGlow{1, 0.84f, 0.3f, 1};
  float size_ = 0, since_ = -1000;
  platform::Color colour_{};
  int seen_ = -1;
};

// Streaks rushing down the screen's edges while the player dribbles, faster as the run
// gets going; gone the moment the game stops (a tackle, the pause panel).
class SpeedLines : public platform::Behaviour<SpeedLines> {
 public:
  void validate(platform::Needs& needs) const override { runlife::needModes(needs, *this); }
  static constexpr int kLines = 10;
  std::array<platform::Widget*, kLines> lines{};
  std::array<platform::Image*, kLines> images{};
  platform::GameObject* layer = nullptr;

  void update() override {
    const auto& clock = engine().clock();
    const bool shown = runlife::currentMode(engine()) == CentralModeManager::PlayMode::Run &&
                       clock.timeScale() > 0;
    running_ = shown ? std::min(1.0f, running_ + clock.deltaTime() / 2) : 0;
    if (layer->activeSelf() != shown) layer->setActive(shown);
    if (!shown) return;
    const float now = clock.time();
    for (int i = 0; i < kLines; ++i) {
      const float speed = 1.6f + 0.23f * float(i % 4), offset = float(i) * 0.37f;
      const float f = std::fmod(now * speed + offset, 1.0f);  // 0 at the top, 1 off the bottom
      const float h = 160 + 40 * float(i % 3);
      platform::Rect& r = lines[std::size_t(i)]->rect;
      r.y = kHeight - f * (kHeight + h);
      r.h = h;
      images[std::size_t(i)]->color.a = 0.16f * running_ * std::sin(f * 3.14159f);
    }
  }

 private:
  static constexpr float kHeight = 1280;
  float running_ = 0;
};
