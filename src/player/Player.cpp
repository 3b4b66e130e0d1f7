/*
 * Drives the avatar's animator flags and the timed shooting sequence. StopAndShoot() locks out
 * lane moves and rolls the ball to the spot, then startClock() runs Fade once per frame until time
 * runs out or a swipe arrives. The clock's end releases the player's shot in Goal mode, or brings
 * the opponent's slow ball up to speed in Defend mode. resetShoot() has to follow before the
 * avatar can move again.
 */
#include "player/Player.h"

#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "goalkeeping/GoalManager.h"
#include "match/InterLevelManager.h"
#include "player/Ball.h"
#include "player/PlayerManager.h"
#include "presentation/SoundManager.h"
#include "run/EnemyManager.h"

using PlayMode = CentralModeManager::PlayMode;

namespace {
PlayMode currentMode(const platform::Engine& e) {
  return CentralModeManager::Instance(e)->playMode;
}

void hitSound(const platform::Engine& e) {
  SoundManager::Instance(e)->playBallHockeyHitSound();
}
}  // namespace

void Player::awake() {
  animator = gameObject()->getComponent<platform::Animator>();
  if (ball) ballTrail = ball->gameObject()->getComponent<platform::Trail>();
  if (ballTrail) trailOriginalTime = ballTrail->time;
}

void Player::start() {
  interLevelManager = InterLevelManager::Instance(engine());
  if (UIShootClockImage) {
    platform::GameObject* clock = UIShootClockImage->gameObject();
    // The clock's parts are found by position in the hierarchy: the caption is the image's second
    // child and the panel is its parent.
    if (platform::GameObject* caption = clock->child(1))
      UIClockText = caption->getComponent<platform::Label>();
    UIClockPanel = clock->parent();
  }
}

void Player::moveLeft() {
  // The flag set below stays on until resetMoveFlags(), which the rig's manager calls when the
  // move ends.
  if (stoppedForShooting) return;
  animator->setBool("left", true);
  SoundManager::Instance(engine())->playHockeySound();
}

void Player::moveRight() {
  if (stoppedForShooting) return;
  SoundManager::Instance(engine())->playHockeySound();
  animator->setBool("right", true);
}

void Player::stepAsideQuietly(bool left) {
  if (stoppedForShooting) return;
  animator->setBool(left ? "left" : "right", true);
}

void Player::moveUp() {
  if (stoppedForShooting) return;
  SoundManager::Instance(engine())->playHockeySound();
  animator->setBool("up", true);
}

void Player::resetMoveFlags() {
  animator->setBool("left", false);
  animator->setBool("right", false);
  animator->setBool("up", false);
}

void Player::StopAndShoot() {
  stoppedForShooting = true;
  // Opens aiming again: PlayerManager::setBallTarget(dir) ignores swipes while this is true.
  BallShootingActive = false;
  animator->setLayerWeight(1, 0);
  animator->setBool("shoot", true);
  platform::GameObject* b = ball->gameObject();
  const platform::Vec3 at = b->position();
  float centreX = at.x;
  if (EnemyManager::Instance(engine())->SpawnPoints[1])
    centreX = EnemyManager::Instance(engine())->SpawnPoints[1]->position().x;
  // Off the rig, the ball no longer follows it; PlayerManager attaches it again in Run mode.
  b->setParent(nullptr, true);
  // Only x changes: with the middle spawn point at x 0, a ball at x 1.5 rolls to 0.15. Target()
  // stops any flight, so shootNow() has to come after it.
  ball->Target({centreX + 0.15f, at.y, at.z});
  ball->shootNow(2);
}

void Player::StartBallShoot() {
  // In Defend mode the clock starts from shootBallNow() instead, together with the opponent's
  // shot.
  if (currentMode(engine()) != PlayMode::Goal) return;
  animator->setFloat("shootSpeed", 0.15f);
  startClock("Swipe to Shoot");
}

void Player::shootBallNow() {
  if (currentMode(engine()) == PlayMode::Defend) {
    PlayerManager::Instance(engine())->setBallTarget();
    // A crawl that gives time to react: at ballSpeed 1, a 2.6 s clock covers about 0.21 of the
    // path, and setNormalBallSpeed() then flies the rest in about 0.79 s.
    ball->shootNow(0.08f);
    startClock("Swipe to Defend");
    hitSound(engine());
  }
  platform::GameObject* b = ball->gameObject();
  ObjectPoolManager::Instance(engine())->SpawnFromPool("collisionPuff", b->position(),
                                                       b->rotation());
}

void Player::startClock(std::string_view text) {
  fadeHandle = platform::startRoutine(this, "Fade", Fade());
  if (UIClockPanel) UIClockPanel->setActive(true);
  if (UIClockText) UIClockText->setText(text);
}

Player::FadeRoutine Player::Fade() {
  FadeRoutine r;
  r.self = this;
  return r;
}

platform::Wait Player::FadeRoutine::operator()() {
  platform::Engine& e = self->engine();
  const float t = e.clock().time();
  // The length is read on the first step, from the mode and difficulty of that moment. Clearing
  // the touch flag here keeps an earlier swipe from ending this clock.
  if (!started) {
    started = true;
    totalTimeLapse = self->getTileLapse();
    startValue = t;
    finalValue = t + totalTimeLapse;
    self->touchInputRecieved = false;
  }
  // A zero-length clock is full at once (no 0/0 in the fill).
  const float fill = totalTimeLapse > 0 ? (t - startValue) / totalTimeLapse : 1.0f;
  // With a 0.8 s clock started at 10.0, the fill at 10.2 is 0.25.
  if (self->UIShootClockImage) self->UIShootClockImage->fillAmount = fill < 1 ? fill : 1;
  if (t >= finalValue || self->touchInputRecieved) {
    // Set before the release below, which may override it with 0 when no shot was aimed.
    self->animator->setFloat("shootSpeed", 2);
    self->invoke("hideClock", 0.4f, &Player::hideClock);
    self->shootBallNowFromClock();
    if (self->ballTrail) self->ballTrail->time = self->trailOriginalTime;
    return platform::Wait::done();
  }
  // The long trail lasts only while the clock runs; the closing step above restores the original
  // time and returns before reaching this.
  if (currentMode(self->engine()) == PlayMode::Defend && self->ballTrail) self->ballTrail->time = 5;
  return platform::Wait::nextFrame();
}

void Player::shootBallNowFromClock() {
  const PlayMode mode = currentMode(engine());
  if (mode == PlayMode::Goal) {
    // From here on swipes no longer change the target, until the next StopAndShoot().
    BallShootingActive = true;
    if (ball->Target().isZero()) {
      // With no target shootNow() would do nothing, so the shot animation freezes and the diver
      // comes on instead.
      animator->setFloat("shootSpeed", 0);
      if (diver) diver->setActive(true);
    } else {
      GoalManager::Instance(engine())->Defend();
      ball->shootNow(1.2f);
    }
    hitSound(engine());
  } else if (mode == PlayMode::Defend) {
    setNormalBallSpeed();
  }
}

void Player::setNormalBallSpeed() {
  // Changes the pace only; calling shootNow() here would restart the flight from the ball's
  // current position.
  ball->speedFactor = 1;
  GoalManager::Instance(engine())->DefendNow();
}

void Player::hideClock() {
  if (UIClockPanel) UIClockPanel->setActive(false);
}

float Player::getTileLapse() {
  using Level = InterLevelManager::Level;
  const Level level =
      interLevelManager ? interLevelManager->DifficultyLevel : static_cast<Level>(-1);
  const bool shooting = currentMode(engine()) == PlayMode::Goal;
  switch (level) {
    case Level::VERYEASY:
      return shooting ? 1.4f : 2.6f;
    case Level::EASY:
      return shooting ? 0.8f : 1.6f;
    case Level::MEDIUM:
      return shooting ? 0.6f : 1.2f;
    case Level::HARD:
      return shooting ? 0.4f : 1.0f;
  }
  // A level outside the four cases gives a zero-length clock, which Fade ends on its first step.
  return 0;
}

void Player::OnTouchEventRecieved() {
  touchInputRecieved = true;
}

void Player::resetShoot() {
  // Undoes StopAndShoot() and whichever animation speed the clock left, 2 or 0, then lets lane
  // moves through again.
  animator->setBool("shoot", false);
  animator->setLayerWeight(1, 1);
  animator->setFloat("shootSpeed", 1);
  stoppedForShooting = false;
}

bool Player::clockRunning() const {
  return engine().routines().isRunning(fadeHandle);
}

// The level manager is not required here, since getTileLapse() handles a null one.
void Player::validate(platform::Needs& needs) const {
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
  needs.require(PlayerManager::Instance(engine()), *this, "the player rig");
  needs.require(ObjectPoolManager::Instance(engine()), *this, "the pools");
  needs.require(GoalManager::Instance(engine()), *this, "the goalkeeper");
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
  needs.require(EnemyManager::Instance(engine()), *this, "the defender spawner");
}
