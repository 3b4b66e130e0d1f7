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
#include "look/RunLife.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "run/GroundManager.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec3;
using Mode = CentralModeManager::PlayMode;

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

}  // namespace

void wireRunLife(PlayScreen& s) {
  s.begin(Step::wireRunLife);
  GameObject* life = s.engine.createObject("RunLife", s.root);
  GroundManager* ground = &s.need<GroundManager>();

  // The avatar is the rig's first child (the rig finds it there when it wakes).
  if (GameObject* avatar = s.need<PlayerManager>().gameObject()->child(0)) {
    auto* alongside = life->addComponent<Alongside>();
    for (int c = 0; c < kPlayableCountryCount; ++c)
      for (int f = 0; f < kFacesPerCountry; ++f)
        alongside->faces[std::size_t(c)][std::size_t(f)] = facePicture(c, f);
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
