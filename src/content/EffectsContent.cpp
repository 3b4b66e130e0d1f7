// The look of the game's moments, none of which changes the game: grass sprayed up by a
// sliding defender, a puff of dust and a shake of the camera at a tackle, a goal or a save
// shown in slow motion, confetti over a won final. Nothing here draws a random number,
// emits an event or touches what the game reads, so a session plays and logs exactly as it
// would without them.
#include <array>

#include "content/Pictures.h"
#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "look/Moments.h"
#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"
#include "player/Ball.h"
#include "player/PlayerManager.h"
#include "run/PlayerCollision.h"

namespace content {

namespace {

using platform::Color;
using platform::GameObject;
using platform::ParticleSystem;
using platform::Vec3;
using Mode = CentralModeManager::PlayMode;

const Color kBlades{0.42f, 0.7f, 0.26f, 1};
const Color kDust{0.88f, 0.82f, 0.68f, 1};

// Where the sliding foot meets the grass, on the defender (it faces the player, along +z).
constexpr Vec3 kSlideFoot{0.15f, 0.05f, 0.7f};
// Confetti cannons either side of the cheering squad, seen by the run camera.
constexpr Vec3 kConfettiAt{0, 0, 0.5f};

ParticleSystem* effect(GameObject* parent, const char* name, Vec3 at, ParticleSystem::Kind kind) {
  GameObject* o = parent->engine().createObject(name, parent);
  o->localPosition = at;
  auto* ps = o->addComponent<ParticleSystem>();
  ps->kind = kind;
  return ps;
}

GameObject* enemyTemplate(PlayScreen& s) {
  for (const ObjectPoolManager::Pool& p : s.need<ObjectPoolManager>().pools)
    if (p.tag == "enemy") return p.prefab;
  DRAGFLICK_CHECK(false, "the defenders' pool, whose template slides");
  return nullptr;
}

}  // namespace

void wireEffects(PlayScreen& s) {
  s.begin(Step::wireEffects);
  GameObject* effects = s.engine.createObject("Effects", s.root);
  CentralModeManager* modes = &s.need<CentralModeManager>();

  if (GameObject* defender = enemyTemplate(s)) {
    auto* spray = defender->addComponent<SlideSpray>();
    spray->animator = defender->getComponent<platform::Animator>();
    spray->spray = effect(defender, "SlideSpray", kSlideFoot, ParticleSystem::Kind::Grass);
    spray->spray->startColor = kBlades;
    spray->spray->burstCount = 90;
    spray->spray->duration = 1.2f;
    spray->spray->startSpeed = 4;
    spray->spray->startSize = 0.32f;
    spray->spray->seed = 5;
  }

  const PlayerManager* rig = &s.need<PlayerManager>();
  const PlayerCollision* body = &s.need<PlayerCollision>();
  if (DRAGFLICK_CHECK(rig->playerCamera, "the player's camera, which the tackle shakes")) {
    auto* tackle = effects->addComponent<TackleImpact>();
    tackle->player = body->gameObject();
    tackle->shake = rig->playerCamera->addComponent<platform::CameraShake>();
    if (GameObject* f = s.engine.find("ImpactFlash"))
      tackle->flash = f->getComponent<platform::Image>();
    if (GameObject* rf = s.panel("roundFailPanel"))
      tackle->heldPanels[0] = rf->getComponent<platform::PanelFadeIn>();
    if (GameObject* back = s.engine.find("BackPanel"))
      tackle->heldPanels[1] = back->getComponent<platform::PanelFadeIn>();
    tackle->dust = effect(effects, "TackleDust", {}, ParticleSystem::Kind::Dust);
    tackle->dust->startColor = kDust;
    tackle->dust->burstCount = 18;
    tackle->dust->duration = 1.0f;
    tackle->dust->startSpeed = 9;
    tackle->dust->startSize = 1.1f;
    tackle->dust->seed = 3;
    tackle->dust->unscaled = true;
    // Turf flies out from under the two, towards the camera.
    tackle->turf = effect(effects, "TackleTurf", {}, ParticleSystem::Kind::Grass);
    tackle->turf->startColor = kBlades;
    tackle->turf->burstCount = 40;
    tackle->turf->duration = 0.7f;
    tackle->turf->startSpeed = 5;
    tackle->turf->startSize = 0.2f;
    tackle->turf->seed = 8;
    tackle->turf->unscaled = true;
    tackle->turf->gameObject()->setEulerAngles({0, 180, 0});
    tackle->shake->amplitude = 0.16f;
    tackle->shake->roll = 1;
    modes->playModeEvent.addListener(tackle, &TackleImpact::setMode);
  }

  const Ball* ball = &s.need<Ball>();
  auto* shots = effects->addComponent<ShotMoments>();
  shots->ball = ball;
  shots->slow = effects->addComponent<platform::SlowMotion>();

  auto* won = effects->addComponent<FinalConfetti>();
  won->teams = teamColours();
  won->paper = colourOf(0xf4f4f4);
  won->confetti = effect(effects, "Confetti", kConfettiAt, ParticleSystem::Kind::Confetti);
  won->confetti->burstCount = 400;
  won->confetti->duration = 9;
  won->confetti->startSpeed = 8.5f;
  won->confetti->startSize = 0.17f;
  won->confetti->spread = 8.4f;
  won->confetti->seed = 9;
  modes->playModeEvent.addListener(won, &FinalConfetti::setMode);
}

}  // namespace content
