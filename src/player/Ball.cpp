#include "player/Ball.h"

#include <algorithm>

#include "core/CentralModeManager.h"
#include "match/MatchManager.h"
#include "player/PlayerManager.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"

using PlayMode = CentralModeManager::PlayMode;

namespace {
void flash(std::string_view text) {
  UIManager::Instance->flashUIText(text);
}
void resetBallPosition() {
  PlayerManager::Instance->resetBallPos();
}
void setMode(PlayMode mode) {
  CentralModeManager::Instance->SetMode(mode);
}
}  // namespace

void Ball::Target(platform::Vec3 value) {
  target = value;
  count = 10;
}

void Ball::update() {
  if (count < 1) {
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
  speedFactor = sf;
}

void Ball::resetBall() {
  count = 10;
  target = {};
}

void Ball::onTriggerEnter(platform::TriggerVolume& other) {
  const std::string& tag = other.gameObject()->tag;
  const bool playerShot = CentralModeManager::Instance->playMode == PlayMode::Goal;
  if (tag == "goalie") {
    if (!triggerValid) return;
    triggerValid = false;
    resetBall();
    if (playerShot) {
      flash("FAILED!");
      invoke("startEnemyRunning", kSettleTime, &Ball::startEnemyRunning);
    } else {
      flash("SUCCESS!");
      invoke("startRunning", kSettleTime, &Ball::startRunning);
    }
    SoundManager::Instance->playBallGoalieHitSound();
  } else if (tag == "goal") {
    if (!triggerValid) return;
    triggerValid = false;
    resetBall();
    if (playerShot) {
      flash("GOAL !");
      CentralModeManager::Instance->IncrementScore();
      invoke("startCheering", kSettleTime, &Ball::startCheering);
    } else {
      flash("MISSED !");
      CentralModeManager::Instance->IncrementScore();
      invoke("startEnemyCheer", kSettleTime, &Ball::startEnemyCheer);
    }
  } else if (tag == "diver") {
    flash("FAILED !");
    invoke("startEnemyRunning", kDiverSettleTime, &Ball::startEnemyRunning);
  }
}

void Ball::startRunning() {
  resetBallPosition();
  MatchManager::Instance->roundOver(true);
}

void Ball::startCheering() {
  resetBallPosition();
  setMode(PlayMode::Cheer);
}

void Ball::startEnemyCheer() {
  resetBallPosition();
  setMode(PlayMode::EnemyCheer);
}

void Ball::startEnemyRunning() {
  resetBallPosition();
  setMode(PlayMode::startEnemyRun);
}

void Ball::validate(platform::Needs& needs) const {
  needs.require(UIManager::Instance, *this, "the HUD");
  needs.require(PlayerManager::Instance, *this, "the player rig");
  needs.require(SoundManager::Instance, *this, "the sound manager");
  needs.require(MatchManager::Instance, *this, "the match");
}
