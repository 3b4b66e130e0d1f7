// Life in the dribble's empty stretches, none of which changes the game: two teammates and an
// umpire running alongside at the pitch's edges, the crowd getting up as the goal nears and
// a wave at the distance's milestones, the distance counter pulsing at them, and a sense of
// speed (streaks rushing past the screen's edges). Nothing here draws a random number, emits
// an event or touches what the game reads, so a session plays and logs exactly as without.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "content/Kit.h"
#include "content/Pictures.h"
#include "content/PlayScreen.h"
#include "content/Poses.h"
#include "core/CentralModeManager.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "run/GroundManager.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;
using Mode = CentralModeManager::PlayMode;

bool dribbling(Mode m) {
  return m == Mode::Run || m == Mode::resumeRun || m == Mode::collison;
}
Mode currentMode(const platform::Engine& e) {
  const CentralModeManager* modes = CentralModeManager::Instance(e);
  return modes ? modes->playMode : Mode::Start;
}

// A jog in place at the run's pace (the pitch scrolls under it), facing away from the camera.
std::shared_ptr<const platform::AnimatorController> alongsideController(float pace) {
  using pose::Figure;
  auto stride = [](float leg, float arm) {
    Figure f;
    f.lean = -8, f.legL = leg, f.legR = -leg, f.armL = arm, f.armR = -arm - 20;
    f.at.y = pose::plantedY(f);
    return f;
  };
  const Figure reachL = stride(30, -28), passing = stride(0, 0), reachR = stride(-30, 28);
  platform::AnimState run;
  run.name = "Jog";
  run.length = pace;
  run.loop = true;
  run.tracks = pose::figureTracks(
      "", 180, {{0, reachL}, {0.25f, passing}, {0.5f, reachR}, {0.75f, passing}, {1, reachL}});
  platform::AnimLayer layer;
  layer.name = "Base";
  layer.defaultState = "Jog";
  layer.states = {std::move(run)};
  auto c = std::make_shared<platform::AnimatorController>();
  c->name = "Alongside";
  c->layers = {std::move(layer)};
  return c;
}

// The teammates wear the player's kit (copied from the avatar, whoever it plays for) with
// faces of their own; everyone stays in the dribble and drifts a little, ahead and back.
class Alongside : public platform::Behaviour<Alongside> {
 public:
  struct Runner {
    GameObject* place = nullptr;  // the figure's animator keys its root inside this
    GameObject* figure = nullptr;
    Vec3 at{};
    float drift = 0, phase = 0;  // metres along the pitch, radians
    int face = -1;               // a teammate's face in the avatar's country; -1 the umpire
  };
  std::array<Runner, 3> runners{};
  platform::MeshRenderer* avatarBody = nullptr;
  GameObject* group = nullptr;

  void update() override {
    const bool shown = dribbling(currentMode(engine()));
    if (group->activeSelf() != shown) group->setActive(shown);
    if (!shown) return;
    const float now = engine().clock().time();
    const std::string& kit = avatarBody->material.mainTexture;
    for (Runner& r : runners) {
      if (!r.figure) continue;
      r.place->localPosition = r.at + Vec3{0, 0, r.drift * std::sin(now * 0.35f + r.phase)};
      if (r.face < 0 || kit == dressed_) continue;
      r.figure->child(3)->getComponent<platform::MeshRenderer>()->material.mainTexture = kit;
      const int country = kit.size() > 4 ? kit.back() - '0' : 0;
      r.figure->child(2)->getComponent<platform::MeshRenderer>()->material.mainTexture =
          facePicture(std::clamp(country, 0, 7), r.face);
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
  std::array<platform::Spectators*, 4> stands{};
  const GroundManager* ground = nullptr;

  void update() override {
    const Mode m = currentMode(engine());
    const int distance = ground->goalDistance;
    float want = 0;
    if (dribbling(m)) want = std::clamp((45.0f - float(distance)) / 35.0f, 0.0f, 1.0f);
    if (m == Mode::Goal || m == Mode::Cheer) want = 1;
    const float dt = engine().clock().deltaTime();
    level_ += (want - level_) * std::min(1.0f, dt * 2);
    const bool milestone = distance != seen_ && (distance == 80 || distance == 40 ||
                                                 distance == GroundManager::GoalInViewAt);
    seen_ = distance;
    for (platform::Spectators* s : stands) {
      if (!s) continue;
      s->excitement = level_;
      if (milestone && dribbling(m)) s->waveStart = engine().clock().time();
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
  const GroundManager* ground = nullptr;
  platform::Label* label = nullptr;

  void start() override { size_ = label->fontSize, colour_ = label->color; }
  void update() override {
    const int d = ground->goalDistance;
    const float now = engine().clock().time();
    if (d != seen_ && dribbling(currentMode(engine())) && d > 0 && (d % 10 == 0 || d <= 5))
      since_ = now;
    seen_ = d;
    const float t = now - since_, k = t >= 0 && t < kPulse ? std::sin(t / kPulse * 3.14159f) : 0;
    label->fontSize = size_ * (1 + 0.3f * k);
    label->color = {colour_.r + (kGlow.r - colour_.r) * k, colour_.g + (kGlow.g - colour_.g) * k,
                    colour_.b + (kGlow.b - colour_.b) * k, colour_.a};
  }

 private:
  static constexpr float kPulse = 0.45f;
  static constexpr Color kGlow{1, 0.84f, 0.3f, 1};
  float size_ = 0, since_ = -1000;
  Color colour_{};
  int seen_ = -1;
};

// Streaks rushing down the screen's edges while the player dribbles, faster as the run
// gets going; gone the moment the game stops (a tackle, the pause panel).
class SpeedLines : public platform::Behaviour<SpeedLines> {
 public:
  static constexpr int kLines = 10;
  std::array<platform::Widget*, kLines> lines{};
  std::array<platform::Image*, kLines> images{};
  GameObject* layer = nullptr;

  void update() override {
    const auto& clock = engine().clock();
    const bool shown = currentMode(engine()) == Mode::Run && clock.timeScale() > 0;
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

}  // namespace

void wireRunLife(PlayScreen& s) {
  s.begin(Step::wireRunLife);
  GameObject* life = s.engine.createObject("RunLife", s.root);
  GroundManager* ground = &s.need<GroundManager>();

  // The avatar is the rig's first child (the rig finds it there when it wakes).
  if (GameObject* avatar = s.need<PlayerManager>().gameObject()->child(0)) {
    auto* alongside = life->addComponent<Alongside>();
    alongside->group = s.engine.createObject("Alongside", life);
    alongside->avatarBody = avatar->child(3)->getComponent<platform::MeshRenderer>();
    const auto jog = alongsideController(0.5f);
    struct Place {
      const char* name;
      Vec3 at;
      float drift, phase;
      int face;
    };
    const Place places[3] = {{"TeammateLeft", {-3.4f, 0, 7.5f}, 1.5f, 0, 1},
                             {"TeammateRight", {3.5f, 0, 11}, 2, 2.1f, 3},
                             {"Umpire", {-4.3f, 0, 15}, 2.5f, 4.2f, -1}};
    for (int i = 0; i < 3; ++i) {
      GameObject* place = s.engine.createObject(places[i].name, alongside->group);
      place->localPosition = places[i].at;
      GameObject* f = kit::figure(place, "Figure");
      f->addComponent<platform::Animator>()->setController(jog);
      alongside->runners[std::size_t(i)] = {
          place, f, places[i].at, places[i].drift, places[i].phase, places[i].face};
      if (places[i].face < 0) {  // no stick; the umpire's own colours and an older face
        f->findChild("ArmR")->findChild("Stick")->setActive(false);
        f->child(3)->getComponent<platform::MeshRenderer>()->material.mainTexture = "umpire";
        f->child(2)->getComponent<platform::MeshRenderer>()->material.mainTexture =
            facePicture(3, 5);
      }
    }
    alongside->group->setActive(false);
  }

  auto* crowd = life->addComponent<CrowdExcitement>();
  crowd->ground = ground;
  std::size_t n = 0;
  for (auto& o : s.engine.objects())
    if (auto* stand = o->getComponent<platform::Spectators>(); stand && n < crowd->stands.size())
      crowd->stands[n++] = stand;
  if (ground->goalDisUI) {
    auto* pulse = life->addComponent<DistancePulse>();
    pulse->ground = ground;
    pulse->label = ground->goalDisUI;
  }

  auto* speed = life->addComponent<SpeedLines>();
  speed->layer = kit::fullScreen(kit::uiObject(s.canvas, "SpeedLines", {}));
  for (int i = 0; i < SpeedLines::kLines; ++i) {
    const bool left = i % 2 == 0;
    const float x = left ? 8 + 9 * float(i % 5) : 712 - 9 * float(i % 5) - 4;
    platform::Image* img =
        kit::anchored(kit::image(speed->layer, "Streak", {x, 0, 4, 160}, "white", {1, 1, 1, 0}),
                      left ? platform::Anchor::left() : platform::Anchor::right());
    speed->images[std::size_t(i)] = img;
    speed->lines[std::size_t(i)] = img->gameObject()->getComponent<platform::Widget>();
  }
  speed->layer->setActive(false);
}

}  // namespace content
