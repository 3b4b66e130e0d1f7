/*
 * Stages the crowd for a mode and schedules the call that ends the interlude. setMode here only
 * shows and hides groups; the end methods move the game on, from StartRun to Run, and from Cheer
 * through startEnemyRun to Defend. The ends of EnemyCheer and VictoryCheer hand over to the match
 * and the tournament instead. A timer and a skip press share these end methods, so each tests the
 * current mode before acting.
 */
#include "core/CrowdManager.h"

#include "match/MatchManager.h"
#include "match/TournamentManager.h"

namespace {
using Mode = CentralModeManager::PlayMode;

void show(platform::GameObject* o, bool active) {
  if (o) o->setActive(active);
}
}  // namespace

void CrowdManager::awake() {
  Singleton::awake();
}

void CrowdManager::start() {
  centralModeManager = CentralModeManager::Instance(engine());
}

// A mode change can reach this before its first frame (the front menu sets Start early).
CentralModeManager* CrowdManager::modes() const {
  return centralModeManager ? centralModeManager : CentralModeManager::Instance(engine());
}

// False when there is no mode manager, which is why the end methods can use modes() directly after
// a true result.
bool CrowdManager::modeIs(Mode m) const {
  const CentralModeManager* c = modes();
  return c && c->playMode == m;
}

void CrowdManager::setMode(Mode mode) {
  platform::GameObject* own = gameObject();
  // These two go off for every mode; only Start turns startPlayer on again below.
  show(startPlayer, false);
  show(matchCaptains, false);
  switch (mode) {
    case Mode::StartRun:
      own->setActive(true);
      show(startRun, true);
      show(cheer, false);
      invoke("endStartRun", kStartRunTime, &CrowdManager::endStartRun);
      break;
    case Mode::startEnemyRun:
      own->setActive(true);
      show(startRun, true);
      show(cheer, false);
      invoke("startDefending", kEnemyRunTime, &CrowdManager::startDefending);
      break;
    case Mode::Cheer:
      own->setActive(true);
      show(cheer, true);
      show(startRun, false);
      setCheeringSquad();
      invoke("endCheering", kCheerTime, &CrowdManager::endCheering);
      break;
    case Mode::EnemyCheer:
      own->setActive(true);
      show(cheer, true);
      show(startRun, false);
      setCheeringSquad();
      invoke("endEnemyCheering", kCheerTime, &CrowdManager::endEnemyCheering);
      break;
    case Mode::VictoryCheer:
      // Off and on again, so everything under it starts afresh even if it was showing.
      own->setActive(false);
      own->setActive(true);
      show(cheer, true);
      show(startRun, false);
      setCheeringSquad();
      invoke("setEndPanels", kCheerTime, &CrowdManager::setEndPanels);
      break;
    case Mode::Start:
      own->setActive(true);
      show(cheer, false);
      show(startRun, false);
      show(startPlayer, true);
      break;
    case Mode::Run:
    case Mode::Goal:
    case Mode::Defend:
    case Mode::collison:
    case Mode::resumeRun:
    case Mode::TurnOffeverything:
      // Hides all groups at once through their parent. Their own active flags stay as they were,
      // so each interlude above sets both startRun and cheer explicitly.
      own->setActive(false);
      break;
  }
}

// Pending calls are never cancelled: each end checks that its interlude is still on.
void CrowdManager::endStartRun() {
  if (modeIs(Mode::StartRun)) modes()->SetMode(Mode::Run);
}

void CrowdManager::startDefending() {
  if (modeIs(Mode::startEnemyRun)) modes()->SetMode(Mode::Defend);
}

void CrowdManager::endCheering() {
  if (modeIs(Mode::Cheer)) modes()->SetMode(Mode::startEnemyRun);
}

void CrowdManager::endEnemyCheering() {
  if (modeIs(Mode::EnemyCheer)) MatchManager::Instance(engine())->roundOver(false);
}

void CrowdManager::setEndPanels() {
  if (modeIs(Mode::VictoryCheer)) TournamentManager::Instance(engine())->setEndPanels();
}

// A press during StartRun leads to Run, and the timer still pending then finds another mode and
// does nothing. VictoryCheer has no call here, so it runs its full time.
void CrowdManager::skipPressed() {
  // startDefending before endCheering: a skipped cheer stops at the opponent's turn.
  startDefending();
  endStartRun();
  endCheering();
  endEnemyCheering();
}

void CrowdManager::setCheeringSquad() {
  if (!cheer) return;
  platform::Random& random = engine().random();
  for (int i = 0; i < cheer->childCount(); ++i) {
    // The upper bound grows with the child's index: 3, 10, 17 and so on, giving later children a
    // wider choice. The number is drawn before the Animator is looked up, so the count of draws
    // depends only on the number of children.
    const int r = random.range(0, 3 + 7 * i);
    if (auto* animator = cheer->child(i)->getComponent<platform::Animator>())
      animator->setInteger("cheer", r);
  }
}

// Works outside the mode switch: it hides the other three groups so the captains stand alone, and
// false turns the whole object off. The next setMode hides the captains again.
void CrowdManager::SetMatchStartCaptains(bool v) {
  show(cheer, false);
  show(startRun, false);
  show(startPlayer, false);
  gameObject()->setActive(v);
  show(matchCaptains, v);
}

void CrowdManager::validate(platform::Needs& needs) const {
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
  needs.require(MatchManager::Instance(engine()) && TournamentManager::Instance(engine()), *this,
                "the match and the tournament");
}
