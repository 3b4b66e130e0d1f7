#include "player/PlayerManager.h"

#include <array>
#include <string_view>

#include "goalkeeping/GoalManager.h"
#include "player/Ball.h"
#include "player/Player.h"

using Direction = TouchInputManager::Direction;
using PlayMode = CentralModeManager::PlayMode;

void PlayerManager::awake() {
  Singleton::awake();
  animator = gameObject()->getComponent<platform::Animator>();
  if (platform::GameObject* first = gameObject()->child(0)) player = first->getComponent<Player>();
}

void PlayerManager::move(Direction dir) {
  // Every drag event of a swipe is routed here. A swipe changes lane once, so a slow swipe
  // outlasting the 0.2 s move changes one lane only; a thumb that starts upwards and curls
  // to the side still gets its lane change, without a second hockey sound.
  const platform::UiSystem& ui = engine().ui();
  const std::uint32_t swipe = ui.dragging() ? ui.dragSerial() : 0;  // 0: not a held drag
  const bool held = swipe != 0;
  if (held && swipe == laneSwipe_) return;
  const bool left = dir == Direction::Left || dir == Direction::LeftTop;
  const bool right = dir == Direction::Right || dir == Direction::RightTop;
  const bool jumped = held && swipe == jumpSwipe_;
  if (dir == Direction::Top) {
    if (jumped) return;
    jumpSwipe_ = swipe;
    moveUp();
    return;
  }
  if (!left && !right) return;
  laneSwipe_ = swipe;
  if (laneMoveUnderWay()) {
    // A quick next flick is never lost: it moves on as soon as this move is over. One waits
    // at most: a third flick of a burst is dropped rather than put in its place.
    if (moveQueued_) return;
    moveQueued_ = true;
    queuedLeft_ = left;
    queuedQuiet_ = jumped;
    return;
  }
  startLaneMove(left, !jumped);
}

void PlayerManager::startLaneMove(bool left, bool withSound) {
  if (withSound) {
    if (left)
      moveLeft();
    else
      moveRight();
    return;
  }
  animator->setBool(left ? "left" : "right", true);
  player->stepAsideQuietly(left);
}

bool PlayerManager::laneMoveUnderWay() const {
  return animator->getBool("left") || animator->getBool("right");
}

void PlayerManager::moveLeft() {
  animator->setBool("left", true);
  player->moveLeft();
}

void PlayerManager::moveRight() {
  animator->setBool("right", true);
  player->moveRight();
}

void PlayerManager::moveUp() {
  player->moveUp();
}

void PlayerManager::resetMoveFlags() {
  animator->setBool("left", false);
  animator->setBool("right", false);
  player->resetMoveFlags();
  if (moveQueued_) {
    moveQueued_ = false;
    startLaneMove(queuedLeft_, !queuedQuiet_);
  }
}

void PlayerManager::setPlayerPosition(TrackPos pos) {
  PlayerPos = pos;
}

void PlayerManager::resetShoot() {
  animator->setBool("shootPos", false);
  player->resetShoot();
}

void PlayerManager::moveToGoalPos() {
  engine().log().info("Setting shootPos true");
  animator->setBool("shootPos", true);
  player->StopAndShoot();
}

void PlayerManager::setMode(PlayMode mode) {
  moveQueued_ = false;  // a flick queued in one phase never moves the rig in the next
  switch (mode) {
    case PlayMode::Run:
      resetShoot();
      if (playerCamera) playerCamera->setActive(true);
      ball->gameObject()->setParent(gameObject());
      ball->gameObject()->setPosition(ballPosition->position());
      ball->Target({});
      ball->gameObject()->setActive(true);
      break;
    case PlayMode::Goal:
      moveToGoalPos();
      break;
    case PlayMode::Defend:
      moveToGoalPos();
      ball->gameObject()->setActive(true);
      break;
    case PlayMode::collison:
    case PlayMode::resumeRun:
      break;
    case PlayMode::startEnemyRun:
      if (player->diver) player->diver->setActive(false);
      resetShoot();
      ball->gameObject()->setActive(false);
      break;
    case PlayMode::Cheer:
    case PlayMode::StartRun:
    case PlayMode::EnemyCheer:
    case PlayMode::TurnOffeverything:
    case PlayMode::VictoryCheer:
    case PlayMode::Start:
      ball->gameObject()->setActive(false);
      break;
  }
}

namespace {
// Swipe to aiming point: the points are named from the keeper's side, so left and right swap.
platform::GameObject* aimedPoint(const GoalManager& g, Direction dir) {
  switch (dir) {
    case Direction::Left:
      return g.rightBottom;
    case Direction::Right:
      return g.leftBottom;
    case Direction::Top:
      return g.up;
    case Direction::Bottom:
      return g.bottom;
    case Direction::LeftTop:
      return g.rightTop;
    case Direction::RightTop:
      return g.leftTop;
  }
  return nullptr;
}

platform::Vec3 positionOf(const platform::GameObject* o) {
  return o ? o->position() : platform::Vec3{};
}
}  // namespace

void PlayerManager::setBallTarget(Direction dir) {
  if (player->BallShootingActive) return;
  goalManager = GoalManager::Instance(engine());
  platform::Vec3 target{};
  if (goalManager) target = positionOf(aimedPoint(*goalManager, dir));
  // On the stack: a swipe yields a call per drag event, and play allocates nothing.
  std::array<char, 40> line{};
  const std::string_view head = "setBallTarget ", name = toString(dir);
  std::size_t n = head.copy(line.data(), line.size());
  n += name.copy(line.data() + n, line.size() - n);
  engine().log().info(std::string_view(line.data(), n));
  ball->Target(target);
  player->OnTouchEventRecieved();
}

void PlayerManager::setBallTarget() {
  goalManager = GoalManager::Instance(engine());
  if (!goalManager) return;
  platform::GameObject* points[6] = {goalManager->bottom,      goalManager->up,
                                     goalManager->rightBottom, goalManager->leftBottom,
                                     goalManager->rightTop,    goalManager->leftTop};
  const int r = engine().random().range(0, 6);
  ball->Target(positionOf(points[r]));
}

void PlayerManager::resetBallPos() {
  ball->Target({});
  ball->gameObject()->setPosition(ballPosition->position());
}
