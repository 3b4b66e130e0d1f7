/*
 * Polls the game each frame in three steps: notice a new play mode, count the moves the player has
 * made, then set the three hints from those counts. Counting comes first, so a hint goes in the
 * same frame as the move that uses it up.
 */
#include "presentation/FirstMatchHints.h"

#include "core/CentralModeManager.h"
#include "goalkeeping/GoalManager.h"
#include "match/TournamentManager.h"
#include "player/Ball.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

using PlayMode = CentralModeManager::PlayMode;

namespace {
// Runs every frame, so the object is touched only when its state has to change.
void show(platform::GameObject* hint, bool on) {
  if (hint && hint->activeSelf() != on) hint->setActive(on);
}
}  // namespace

bool FirstMatchHints::isNewPlayer() const {
  const TournamentManager* t = TournamentManager::Instance(engine());
  // Both signs of progress must be absent; without a tournament manager the player does not count
  // as new.
  return t && t->TournamentsUnlocked() <= 1 && t->FriendlyMatchDifficulty() <= 0;
}

void FirstMatchHints::update() {
  const CentralModeManager* central = CentralModeManager::Instance(engine());
  const PlayerManager* pm = PlayerManager::Instance(engine());
  if (!central || !pm || !pm->player || !pm->ball) return;
  const PlayMode mode = central->playMode;
  if (static_cast<int>(mode) != mode_) {
    mode_ = static_cast<int>(mode);
    doneThisPhase_ = false;
    newPlayer_ = isNewPlayer();  // the progress is read once a phase, not every frame
  }

  // What the player has done: lane changes in the run, shots sent towards an aimed point,
  // dives chosen in goal.
  const bool running = mode == PlayMode::Run || mode == PlayMode::resumeRun;
  if (running && pm->PlayerPos != lane_ && lanes_ < kEnough) ++lanes_;
  // Followed in every mode, so a lane change made outside the run is not counted when the next run
  // begins.
  lane_ = pm->PlayerPos;
  const bool shotAway = pm->player->BallShootingActive && !pm->ball->Target().isZero();
  const GoalManager* g = GoalManager::Instance(engine());
  const bool dived = g && (g->leftFlag || g->rightFlag || g->upFlag || g->downFlag);
  // Shot and dive flags can hold for many frames; the latch makes each phase count once.
  if (!doneThisPhase_ &&
      ((mode == PlayMode::Goal && shotAway) || (mode == PlayMode::Defend && dived))) {
    doneThisPhase_ = true;
    int& count = mode == PlayMode::Goal ? shots_ : dives_;
    if (count < kEnough) ++count;
  }

  show(dodgeHint, newPlayer_ && running && lanes_ < kEnough);
  show(aimHint,
       newPlayer_ && mode == PlayMode::Goal && !pm->player->BallShootingActive && shots_ < kEnough);
  show(diveHint, newPlayer_ && mode == PlayMode::Defend && !doneThisPhase_ && dives_ < kEnough);
}
