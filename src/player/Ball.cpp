/*
 * Moves the ball by a progress value, count, and turns contacts with the goal, goalkeeper or diver
 * into a message and a delayed change of phase. Target() has to come before shootNow(), which
 * ignores a zero target and otherwise restarts count at 0 for update() to advance. The play mode
 * at the moment of contact tells whose shot it was. Each delayed handler puts the ball back before
 * it moves the match on.
 */
#include "player/Ball.h"

#include <algorithm>

#include "core/CentralModeManager.h"
#include "match/MatchManager.h"
#include "player/PlayerManager.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"

using PlayMode = CentralModeManager::PlayMode;

namespace {
void flash(const platform::Engine& e, std::string_view text) {
  UIManager::Instance(e)->flashUIText(text);
}
void resetBallPosition(const platform::Engine& e) {
  PlayerManager::Instance(e)->resetBallPos();
}
void setMode(const platform::Engine& e, PlayMode mode) {
  CentralModeManager::Instance(e)->SetMode(mode);
}
}  // namespace

void Ball::Target(platform::Vec3 value) {
  target = value;
  // 10 lies beyond both ranges update() tests, so a new target neither moves the ball nor gets
  // cleared before shootNow().
  count = 10;
}

void Ball::update() {
  if (count < 1) {
    // With ballSpeed 1, factor 2 takes 0.5 s and factor 0.08 takes 12.5 s; the clamp below stops
    // the last step from overshooting.
    count += ballSpeed * speedFactor * engine().clock().deltaTime();
    gameObject()->setPosition(startPos + (target - startPos) * std::min(count, 1.0f));
  } else if (count < 1.1f) {
    target = {};
  }
}

void Ball::shootNow(float sf) {
  if (target.isZero()) return;
  startPos = gameObject()->position();
  speedFactor = sf;
  count = 0;
  triggerValid = true;
}

void Ball::setSpeedFactor(float sf) {
  // Leaves count alone, so a flight under way goes on from where it is at the new pace.
  speedFactor = sf;
}

void Ball::resetBall() {
  count = 10;
  target = {};
}

void Ball::onTriggerEnter(platform::TriggerVolume& other) {
  const std::string& tag = other.gameObject()->tag;
  const bool playerShot = CentralModeManager::Instance(engine())->playMode == PlayMode::Goal;
  if (tag == "goalie") {
    if (!triggerValid) return;
    // One shot can touch both keeper and goal; the first contact decides, and only shootNow()
    // opens the next.
    triggerValid = false;
    resetBall();
    if (playerShot) {
      flash(engine(), "FAILED!");
      invoke("startEnemyRunning", kSettleTime, &Ball::startEnemyRunning);
    } else {
      flash(engine(), "SUCCESS!");
      invoke("startRunning", kSettleTime, &Ball::startRunning);
    }
    SoundManager::Instance(engine())->playBallGoalieHitSound();
  } else if (tag == "goal") {
    if (!triggerValid) return;
    triggerValid = false;
    resetBall();
    if (playerShot) {
      flash(engine(), "GOAL !");
      CentralModeManager::Instance(engine())->IncrementScore();
      invoke("startCheering", kSettleTime, &Ball::startCheering);
    } else {
      flash(engine(), "MISSED !");
      CentralModeManager::Instance(engine())->IncrementScore();
      invoke("startEnemyCheer", kSettleTime, &Ball::startEnemyCheer);
    }
  } else if (tag == "diver") {
    flash(engine(), "FAILED !");
    invoke("startEnemyRunning", kDiverSettleTime, &Ball::startEnemyRunning);
  }
}

void Ball::startRunning() {
  resetBallPosition(engine());
  // A save ends the round through the match, where the other outcomes set a mode directly.
  MatchManager::Instance(engine())->roundOver(true);
}

void Ball::startCheering() {
  resetBallPosition(engine());
  setMode(engine(), PlayMode::Cheer);
}

void Ball::startEnemyCheer() {
  resetBallPosition(engine());
  setMode(engine(), PlayMode::EnemyCheer);
}

void Ball::startEnemyRunning() {
  resetBallPosition(engine());
  setMode(engine(), PlayMode::startEnemyRun);
}

void Ball::validate(platform::Needs& needs) const {
  needs.require(UIManager::Instance(engine()), *this, "the HUD");
  needs.require(PlayerManager::Instance(engine()), *this, "the player rig");
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
  needs.require(MatchManager::Instance(engine()), *this, "the match");
}
