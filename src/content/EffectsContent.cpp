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
const Color kGold{1, 0.8f, 0.2f, 1};

// Where the sliding foot meets the grass, on the defender (it faces the player, along +z).
constexpr Vec3 kSlideFoot{0.15f, 0.05f, 0.7f};
// The tackle's dust rises between the player and the defender, at the shins.
constexpr Vec3 kTackleAt{0, 0.3f, 0.6f};
// Confetti cannons either side of the cheering squad, seen by the run camera.
constexpr Vec3 kConfettiAt{0, 0, 0.5f};

ParticleSystem* effect(GameObject* parent, const char* name, Vec3 at, ParticleSystem::Kind kind) {
  GameObject* o = parent->engine().createObject(name, parent);
  o->localPosition = at;
  auto* ps = o->addComponent<ParticleSystem>();
  ps->kind = kind;
  return ps;
}

// A defender's slide throws up grass from its front foot while it goes on.
class SlideSpray : public platform::Behaviour<SlideSpray> {
 public:
  platform::Animator* animator = nullptr;
  ParticleSystem* spray = nullptr;

  void update() override {
    const bool sliding = animator->getBool("slide");
    if (sliding && !sliding_) spray->play(spray->clockTime(engine().clock()));
    if (!sliding && sliding_) spray->stop();
    sliding_ = sliding;
  }
  void remapReferences(const platform::CloneMap& map) override {
    animator = map.mapAs(animator), spray = map.mapAs(spray);
  }
  void validate(platform::Needs& needs) const override {
    needs.require(animator, *this, "the defender's animator");
    needs.require(spray, *this, "its spray");
  }

 private:
  bool sliding_ = false;
};

// A tackle: dust bursts where the two meet, the picture flashes white and the run camera
// shakes, all on unscaled time, since the tackle freezes the game. The round-fail panel and
// its veil wait for that moment before they fade in, so the player sees what hit them.
// Only a tackle sets `collison`.
class TackleImpact : public platform::Behaviour<TackleImpact> {
 public:
  static constexpr float kMoment = 0.45f;  // seconds of the contact before the panel comes
  static constexpr float kFlash = 0.2f;    // seconds the white takes to die away
  const GameObject* player = nullptr;      // the contact body
  ParticleSystem *dust = nullptr, *turf = nullptr;
  platform::CameraShake* shake = nullptr;
  platform::Image* flash = nullptr;
  std::array<platform::PanelFadeIn*, 2> heldPanels{};  // the round-fail panel and the veil

  void setMode(Mode mode) {
    if (mode != Mode::collison) return;
    const float now = engine().clock().unscaledTime();
    for (ParticleSystem* ps : {dust, turf}) {
      ps->gameObject()->setPosition(player->position() + kTackleAt);
      ps->play(now);
    }
    shake->play(now);
    for (platform::PanelFadeIn* p : heldPanels)
      if (p) p->holdFor(kMoment);
    flashAt_ = now;
    if (flash) flash->gameObject()->setActive(true);
  }
  void update() override {
    if (!flash || !flash->gameObject()->activeSelf()) return;
    const float t = (engine().clock().unscaledTime() - flashAt_) / kFlash;
    if (t >= 1) return flash->gameObject()->setActive(false);
    flash->color.a = 0.7f * (1 - t) * (1 - t);
  }

 private:
  float flashAt_ = -1000;
  void validate(platform::Needs& needs) const override {
    needs.require(player, *this, "the player's contact body");
    needs.require(dust, *this, "its dust");
    needs.require(turf, *this, "its turf");
    needs.require(shake, *this, "the run camera's shake");
  }
};

// A shot that meets the goal or a keeper is a moment to slow down: the ball lets its
// contacts count once a shot, so the moment it stops counting them is the goal or the save.
class ShotMoments : public platform::Behaviour<ShotMoments> {
 public:
  const Ball* ball = nullptr;
  platform::SlowMotion* slow = nullptr;

  void update() override {
    if (live_ && !ball->triggerValid) slow->request();
    live_ = ball->triggerValid;
  }
  void validate(platform::Needs& needs) const override {
    needs.require(ball, *this, "the ball");
    needs.require(slow, *this, "the slow motion");
  }

 private:
  bool live_ = false;
};

// A won final rains confetti in the winner's colours over the winners' scene, and on behind
// the end panel until the player leaves it.
class FinalConfetti : public platform::Behaviour<FinalConfetti> {
 public:
  ParticleSystem* confetti = nullptr;

  void setMode(Mode mode) {
    if (mode != Mode::VictoryCheer) {
      confetti->stop();  // not over the menus
      return;
    }
    const TournamentManager* tournament = TournamentManager::Instance(engine());
    const CentralModeManager* modes = CentralModeManager::Instance(engine());
    if (!tournament || !modes || !InterLevelManager::Instance(engine())) return;
    // The broadcast comes before the match's result is booked: the stage is still the final.
    if (tournament->currentTournamentLevel != TournamentManager::TournamentLevels::Final ||
        !modes->didPLayerWon())
      return;
    const KitColours kit = kitColours(int(InterLevelManager::Instance(engine())->PLayerCountry()));
    confetti->palette[0] = colourOf(kit.shirt);
    confetti->palette[1] = colourOf(kit.trim);
    confetti->palette[2] = colourOf(0xf4f4f4);
    confetti->palette[3] = kGold;
    // Reduced motion: a third of the paper, shot up gently.
    const bool calm = engine().settings().reducedMotion();
    confetti->burstCount = calm ? fullBurst / 3 : fullBurst;
    confetti->startSpeed = calm ? fullSpeed * 0.6f : fullSpeed;
    confetti->play(confetti->clockTime(engine().clock()));
  }
  void awake() override {
    if (confetti) fullBurst = confetti->burstCount, fullSpeed = confetti->startSpeed;
  }
  int fullBurst = 0;
  float fullSpeed = 0;
  void validate(platform::Needs& needs) const override {
    needs.require(confetti, *this, "its confetti");
  }
};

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
