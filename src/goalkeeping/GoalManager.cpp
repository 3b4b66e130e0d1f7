/*
 * Chooses and plays the keeper's dives through four direction flags that both sides' turns share.
 * A user's swipe only sets the flags, and DefendNow() later sends them to the animator; the
 * computer keeper's Defend() picks and sends in one call. setMode() places, shows or hides the
 * goal as the match moves on, and clears the flags so that no dive carries over into a later turn.
 */
#include "goalkeeping/GoalManager.h"

#include "match/InterLevelManager.h"
#include "run/MovingObject.h"

using Direction = TouchInputManager::Direction;
using PlayMode = CentralModeManager::PlayMode;

void GoalManager::awake() {
  Singleton::awake();
}

namespace {
// The dive flags for a swipe. `mirrored` swaps left and right: the computer keeper faces the
// player, so a shot aimed with a left swipe goes to its right.
void setDiveFlags(Direction dir, bool mirrored, bool& left, bool& right, bool& up, bool& down) {
  left = right = up = down = false;
  // The references swap the targets once, so the cases below serve both keepers: a mirrored
  // LeftTop sets right and up.
  bool& toLeft = mirrored ? right : left;
  bool& toRight = mirrored ? left : right;
  switch (dir) {
    case Direction::Left:
      toLeft = down = true;
      break;
    case Direction::Right:
      toRight = down = true;
      break;
    case Direction::Top:
      up = true;
      break;
    case Direction::Bottom:
      down = true;
      break;
    case Direction::LeftTop:
      toLeft = up = true;
      break;
    case Direction::RightTop:
      toRight = up = true;
      break;
  }
}
}  // namespace

// Each swipe replaces the flags of the one before, so the last one before DefendNow() decides the
// dive. Listeners are called once the flags are set.
void GoalManager::Defend(Direction dir) {
  setDiveFlags(dir, false, leftFlag, rightFlag, upFlag, downFlag);
  TouchEvent.invoke();
}

void GoalManager::Defend() {
  const int a = engine().random().range(0, 6);
  leftFlag = rightFlag = upFlag = downFlag = false;
  const int b = engine().random().range(0, getSmartNessOdds());
  const Direction cur = TouchInputManager::Instance(engine())->CurrentDir;
  // The shot is read on a draw above 10 or when its direction repeats the previous shot's. Since
  // previousShootDir starts as Left, a first shot aimed Left is read too.
  if (b > 10 || cur == previousShootDir) {
    // Read the shot: dive to the point the swipe aimed at (left and right swap, as in aiming).
    setDiveFlags(cur, true, leftFlag, rightFlag, upFlag, downFlag);
  } else {
    switch (a) {
      case 0:
        leftFlag = upFlag = true;
        break;
      case 1:
        rightFlag = upFlag = true;
        break;
      case 2:
        leftFlag = downFlag = true;
        break;
      case 3:
        rightFlag = downFlag = true;
        break;
      case 4:
        downFlag = true;
        break;
      default:
        upFlag = true;
        break;
    }
  }
  sendFlags();
  previousShootDir = cur;
}

void GoalManager::DefendNow() {
  sendFlags();
}

void GoalManager::sendFlags() {
  if (!animator) return;
  animator->setBool("left", leftFlag);
  animator->setBool("right", rightFlag);
  animator->setBool("down", downFlag);
  animator->setBool("up", upFlag);
}

void GoalManager::ResetAnimatorFlag() {
  if (animator) {
    animator->setBool("reset", true);
    animator->setBool("left", false);
    animator->setBool("right", false);
    animator->setBool("down", false);
    animator->setBool("up", false);
  }
  leftFlag = rightFlag = upFlag = downFlag = false;
}

// Upper bound of the draw that Defend() compares with 10. The bounds 5 and 10 can never exceed it,
// so on those levels only a repeated direction is read; 15 and 20 leave growing room above it.
int GoalManager::getSmartNessOdds() {
  using Level = InterLevelManager::Level;
  switch (InterLevelManager::Instance(engine())->DifficultyLevel) {
    case Level::VERYEASY:
      return 5;
    case Level::EASY:
      return 10;
    case Level::MEDIUM:
      return 15;
    case Level::HARD:
      return 20;
  }
  return 9;
}

void GoalManager::setApproach(bool enabled) {
  if (auto* motion = gameObject()->getComponent<MovingObject>()) motion->enabled = enabled;
}

void GoalManager::setMode(PlayMode mode) {
  switch (mode) {
    case PlayMode::Run:
      // After a save the round goes straight to the next run: without this the keeper
      // would come into view still lying in that dive.
      ResetAnimatorFlag();
      setApproach(false);
      gameObject()->setActive(false);
      if (goalCamera) goalCamera->setActive(false);
      break;
    case PlayMode::Goal:
    case PlayMode::collison:
    case PlayMode::resumeRun:
      break;
    case PlayMode::Defend:
      // Moved while approach motion is still to be switched off and before the goal is activated,
      // so it appears already in place.
      if (defaultPos) gameObject()->setPosition(defaultPos->position());
      setApproach(false);
      gameObject()->setActive(true);
      if (goalCamera) goalCamera->setActive(true);
      break;
    case PlayMode::Cheer:
    case PlayMode::StartRun:
    case PlayMode::startEnemyRun:
    case PlayMode::EnemyCheer:
    case PlayMode::TurnOffeverything:
    case PlayMode::VictoryCheer:
    case PlayMode::Start:
      ResetAnimatorFlag();
      if (gameObject()->activeSelf()) gameObject()->setActive(false);
      break;
  }
}

void GoalManager::validate(platform::Needs& needs) const {
  needs.require(InterLevelManager::Instance(engine()), *this, "the difficulty levels");
  needs.require(TouchInputManager::Instance(engine()), *this, "the touch input");
}
