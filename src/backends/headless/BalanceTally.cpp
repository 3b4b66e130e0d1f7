/*
 * Turns the engine's event stream into one MatchRecord per finished match. Mode events drive it:
 * StartRun opens a record, Run and collison count into it, and VictoryCheer completes and stores
 * it, while a return to the menu drops it. Preference events keep a copy of the three medal
 * counts, and rises during a run are credited to the open record.
 */
#include "backends/headless/BalanceTally.h"

#include "core/CentralModeManager.h"
#include "core/PreferenceKeys.h"
#include "match/InterLevelManager.h"
#include "match/MatchManager.h"
#include "match/TournamentManager.h"

namespace headless {

using Mode = CentralModeManager::PlayMode;

BalanceTally::BalanceTally(platform::Engine& engine) : engine_(engine) {
  const platform::PreferenceStore& prefs = engine.preferenceStorage();
  wallet_ = {prefs.getInt(PreferenceKeys::gold, 0), prefs.getInt(PreferenceKeys::silver, 0),
             prefs.getInt(PreferenceKeys::bronze, 0)};
}

void BalanceTally::onEvent(const platform::Event& e) {
  if (e.type == "mode") {
    onMode(e.a.text);
  } else if (e.type == "pref") {
    onPref(e.a.text, int(e.b.number));
  }
}

void BalanceTally::onMode(std::string_view name) {
  int mode = -1;
  // The event carries the mode as text, so it is compared with the name of each value from 0 to
  // Start. A mode placed after Start would not be found, and an unknown name leaves -1, which no
  // case handles.
  for (int m = 0; m <= int(Mode::Start); ++m)
    if (name == toString(static_cast<Mode>(m))) mode = m;
  const float now = engine_.clock().time();
  switch (static_cast<Mode>(mode)) {
    case Mode::StartRun:
      // A StartRun inside an open match changes nothing, so difficulty, stage, retry mark and
      // start time stay those of its first round.
      if (!inMatch_) {
        inMatch_ = true;
        current_ = {};
        if (const InterLevelManager* l = InterLevelManager::Instance(engine_))
          current_.difficulty = static_cast<int>(l->DifficultyLevel);
        if (const TournamentManager* t = TournamentManager::Instance(engine_)) {
          current_.tournamentType = static_cast<int>(t->currentTournamentType);
          current_.stage = static_cast<int>(t->currentTournamentLevel);
        }
        current_.retry = retryNext_;
        retryNext_ = false;
        matchStart_ = now;
      }
      break;
    case Mode::Run:
      if (inMatch_) {
        ++current_.runs;
        // tieRound is read as the run begins, so a golden round is counted once for each run
        // started in it.
        if (const MatchManager* m = MatchManager::Instance(engine_); m && m->tieRound)
          ++current_.goldenRounds;
      }
      break;
    case Mode::collison:
      if (inMatch_) ++current_.tackles;
      break;
    case Mode::VictoryCheer:
      if (inMatch_) {
        if (const CentralModeManager* c = CentralModeManager::Instance(engine_)) {
          current_.goalsFor = c->playerScore;
          current_.goalsAgainst = c->enemyScore;
          current_.won = c->didPLayerWon();
        }
        current_.gameTime = now - matchStart_;
        records_.push_back(current_);
        inMatch_ = false;
      }
      break;
    case Mode::TurnOffeverything:
    case Mode::Start:
      inMatch_ = false;  // a match left for the menu is not counted
      break;
    case Mode::Goal:
    case Mode::Defend:
    case Mode::resumeRun:
    case Mode::Cheer:
    case Mode::startEnemyRun:
    case Mode::EnemyCheer:
      break;
  }
}

void BalanceTally::onPref(std::string_view key, int value) {
  int* last = key == PreferenceKeys::gold     ? &wallet_[0]
              : key == PreferenceKeys::silver ? &wallet_[1]
              : key == PreferenceKeys::bronze ? &wallet_[2]
                                              : nullptr;
  if (!last) return;
  // The stored value moves on even when the change is not counted. Gold going from 3 to 13 on a
  // panel adds nothing, and a pickup to 14 during Run then adds 1, not 11.
  const int delta = value - *last;
  *last = value;
  const CentralModeManager* c = CentralModeManager::Instance(engine_);
  if (inMatch_ && delta > 0 && c && (c->playMode == Mode::Run || c->playMode == Mode::resumeRun))
    current_.medals += delta;  // pickups: videos and payments happen on the panels
}

}  // namespace headless
