#pragma once
// The look of the game's moments: grass sprayed up by a sliding defender, a puff of dust and
// a shake of the camera at a tackle, a goal or a save in slow motion, confetti over a won
// final. Nothing here draws a random number, emits an event or touches what the game reads.
#include <array>

#include "core/CentralModeManager.h"
#include "look/TeamColours.h"
#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"
#include "platform/Engine.h"
#include "player/Ball.h"

// A defender's slide throws up grass from its front foot while it goes on.
class SlideSpray : public platform::Behaviour<SlideSpray> {
 public:
  platform::Animator* animator = nullptr;
  platform::ParticleSystem* spray = nullptr;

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
  // The tackle's dust rises between the player and the defender, at the shins.
  static constexpr platform::Vec3 kAt{0, 0.3f, 0.6f};
  static constexpr float kMoment = 0.45f;        // seconds of the contact before the panel comes
  static constexpr float kFlash = 0.2f;          // seconds the white takes to die away
  const platform::GameObject* player = nullptr;  // the contact body
  platform::ParticleSystem *dust = nullptr, *turf = nullptr;
  platform::CameraShake* shake = nullptr;
  platform::Image* flash = nullptr;
  std::array<platform::PanelFadeIn*, 2> heldPanels{};  // the round-fail panel and the veil

  void setMode(CentralModeManager::PlayMode mode) {
    if (mode != CentralModeManager::PlayMode::collison) return;
    const float now = engine().clock().unscaledTime();
    for (platform::ParticleSystem* ps : {dust, turf}) {
      ps->gameObject()->setPosition(player->position() + kAt);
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
  platform::ParticleSystem* confetti = nullptr;
  TeamColours teams;
  platform::Color paper{};  // the third colour, with the kit's two and gold

  void setMode(CentralModeManager::PlayMode mode) {
    if (mode != CentralModeManager::PlayMode::VictoryCheer) {
      confetti->stop();  // not over the menus
      return;
    }
    const TournamentManager* tournament = TournamentManager::Instance(engine());
    const CentralModeManager* modes = CentralModeManager::Instance(engine());
    // The broadcast comes before the match's result is booked: the stage is still the final.
    if (tournament->currentTournamentLevel != TournamentManager::TournamentLevels::Final ||
        !modes->didPLayerWon())
      return;
    const TeamColours::Kit& kit =
        teams.of(int(InterLevelManager::Instance(engine())->PLayerCountry()));
    confetti->palette[0] = kit.shirt;
    confetti->palette[1] = kit.trim;
    confetti->palette[2] = paper;
    confetti->palette[3] = {1, 0.8f, 0.2f, 1};  // gold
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
    needs.require(TournamentManager::Instance(engine()) && CentralModeManager::Instance(engine()) &&
                      InterLevelManager::Instance(engine()),
                  *this, "the tournament, the mode manager and the countries");
  }
};
