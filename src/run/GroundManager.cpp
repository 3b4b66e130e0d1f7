/*
 * Scrolls the pitch texture and counts the run down to the goal. Entering Run places the scene,
 * starts scroll and countdown together and sets the distance; each tick fires a milestone if one
 * is due and lowers the distance by one. The tick that finds 0 stops both and asks the mode
 * manager for Goal. Other modes stop the countdown, place the scenery or leave things as they are.
 */
#include "run/GroundManager.h"

#include <charconv>

#include "match/MatchManager.h"
#include "presentation/UIManager.h"
#include "run/EnemyManager.h"
#include "run/MedalSpawnner.h"

using PlayMode = CentralModeManager::PlayMode;

namespace {
constexpr int kLongPassLength = 40;
// These fall in order towards GoalInViewAt (22, 15, 12), so medals stop first, and defenders stop
// 3 ticks, about 1 s, before the goal appears.
constexpr int kMedalsStopAt = 22;
constexpr int kDefendersStopAt = 15;
}  // namespace

void GroundManager::awake() {
  Singleton::awake();
}

void GroundManager::start() {
  rend = gameObject()->getComponent<platform::MeshRenderer>();
}

void GroundManager::validate(platform::Needs& needs) const {
  needs.require(EnemyManager::Instance(engine()), *this, "the defender spawner");
  needs.require(MedalSpawnner::Instance(engine()), *this, "the medal spawner");
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
  needs.require(UIManager::Instance(engine()) && MatchManager::Instance(engine()), *this,
                "the HUD and the match");
}

void GroundManager::update() {
  // Absolute offset from the game clock: a frozen clock freezes the scroll, and the pitch
  // texture tiles along v, so it never needs wrapping.
  if (!move || rend == nullptr) return;
  rend->material.textureOffset = {0.0f, engine().clock().time() * scrollSpeed};
}

void GroundManager::Move(bool value) {
  move = value;
  // Cancelling first keeps a single countdown even if the run were started twice.
  cancelInvoke("upDateGoalDistance");
  if (value)
    invokeRepeating("upDateGoalDistance", 0.0f, TickSeconds, &GroundManager::upDateGoalDistance);
}

void GroundManager::GoalDistance(int value) {
  goalDistance = value;
  if (goalDisUI == nullptr) return;
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  goalDisUI->setText(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
}

void GroundManager::upDateGoalDistance() {
  const int d = goalDistance;
  // Milestones match the distance exactly, before it is lowered, so a run has to start at 22 or
  // more to meet them all. From 120, the tick that finds 0 comes 120 x 0.33 = 39.6 s after the
  // first; from 40, 13.2 s.
  if (d > 0) {
    if (d == GoalInViewAt) {
      EnemyManager::Instance(engine())->activateGoalSystem(true);
    } else if (d == kDefendersStopAt) {
      EnemyManager::Instance(engine())->StopSpawningEnemySoldiers();
    } else if (d == kMedalsStopAt) {
      MedalSpawnner::Instance(engine())->StopSpawningMedals();
    }
    GoalDistance(d - 1);
    return;
  }
  // Stopping first means this cannot undo anything the mode change starts.
  Move(false);
  CentralModeManager::Instance(engine())->SetMode(PlayMode::Goal);
  EnemyManager::Instance(engine())->stopGoalSystem();
}

void GroundManager::handleLongGoalKick() {}

void GroundManager::placeForRun() {
  if (pos1) gameObject()->setPosition(pos1->position());
  if (stadium && screenPos1) stadium->setPosition(screenPos1->position());
}

void GroundManager::setMode(PlayMode mode) {
  switch (mode) {
    case PlayMode::Run:
      placeForRun();
      Move(true);
      GoalDistance(shortPass ? TrackLength : kLongPassLength);
      UIManager::Instance(engine())->flashUIText(
          MatchManager::Instance(engine())->getRoundString());
      break;
    case PlayMode::Goal:
    case PlayMode::TurnOffeverything:
      Move(false);
      break;
    case PlayMode::Defend:
      if (stadium && screenPos2) stadium->setPosition(screenPos2->position());
      if (pos2) gameObject()->setPosition(pos2->position());
      break;
    case PlayMode::Cheer:
    case PlayMode::StartRun:
    case PlayMode::startEnemyRun:
    case PlayMode::EnemyCheer:
    case PlayMode::VictoryCheer:
      placeForRun();
      // Zeroing the distance needs a stopped countdown, since a tick that finds 0 switches to
      // Goal.
      Move(false);
      GoalDistance(0);
      break;
    case PlayMode::collison:  // a tackle only freezes the clock
    case PlayMode::resumeRun:
    case PlayMode::Start:
      break;
  }
}
