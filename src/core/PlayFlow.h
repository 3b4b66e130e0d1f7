#pragma once
// The match's flow in one place: every change of play mode the game makes, what makes it,
// and how long each mode lasts at most. CentralModeManager::SetMode refuses (as a
// programmer error) any change not declared here; the headless invariants take their stall
// limits from the stays; a test plays every scenario and autoplay and finds each row used.
// A new way from one mode to another is a new row here, with the code that makes it.
#include <array>
#include <limits>

#include "core/CentralModeManager.h"
#include "core/CrowdManager.h"
#include "player/Ball.h"
#include "run/GroundManager.h"

namespace flow {

using Mode = CentralModeManager::PlayMode;

// The mode a screen is built in (CentralModeManager::playMode's first value).
inline constexpr Mode kBuiltIn = Mode::collison;

struct Transition {
  Mode from;
  Mode to;
  const char* by;    // the operation that calls SetMode
  float after;       // game seconds that call waits once `when` happens; 0: at once
  const char* when;  // what happens in the game
};

// Grouped by the part of the match they belong to.
inline constexpr std::array kTransitions{
    // The menus.
    Transition{kBuiltIn, Mode::Start, "FrontLevelManager::onEnable", 0,
               "the screen is built, with the front menu showing"},
    Transition{Mode::Start, Mode::TurnOffeverything, "TournamentsPanel::onEnable", 0,
               "Play on the front menu shows the competitions"},
    Transition{Mode::TurnOffeverything, Mode::Start, "FrontLevelManager::onEnable", 0,
               "Back on the competitions"},
    Transition{Mode::TurnOffeverything, Mode::StartRun, "MatchStartPanel::startMatch", 0,
               "Play on the match start panel"},

    // The player's turn: kick-off, dribble, tackles, shot.
    Transition{Mode::StartRun, Mode::Run, "CrowdManager::endStartRun", CrowdManager::kStartRunTime,
               "the kick-off ends (Skip ends it at once)"},
    Transition{Mode::Run, Mode::collison, "PlayerCollision::onTriggerEnter", 0,
               "a defender tackles the player"},
    Transition{Mode::resumeRun, Mode::collison, "PlayerCollision::onTriggerEnter", 0,
               "a defender tackles the player again"},
    Transition{Mode::collison, Mode::resumeRun, "RoundFailUI::onDribbleButtonClicked", 0,
               "the player pays medals to dribble on (or RoundFailUI::GrantAdBenifits: "
               "watches a video)"},
    Transition{Mode::collison, Mode::startEnemyRun, "RoundFailUI::OnDefendButtonClicked", 0,
               "the player gives the round up"},
    Transition{Mode::Run, Mode::Goal, "GroundManager::upDateGoalDistance",
               GroundManager::TickSeconds, "the goal distance counts down to 0"},
    Transition{Mode::resumeRun, Mode::Goal, "GroundManager::upDateGoalDistance",
               GroundManager::TickSeconds, "the goal distance counts down to 0"},
    Transition{Mode::Run, Mode::TurnOffeverything, "TournamentsPanel::onEnable", 0,
               "Menu on the pause panel"},
    Transition{Mode::resumeRun, Mode::TurnOffeverything, "TournamentsPanel::onEnable", 0,
               "Menu on the pause panel"},
    Transition{Mode::Goal, Mode::Cheer, "Ball::startCheering", Ball::kSettleTime,
               "the player's shot goes in"},
    Transition{Mode::Goal, Mode::startEnemyRun, "Ball::startEnemyRunning", Ball::kSettleTime,
               "the keeper saves the shot (Ball::kDiverSettleTime after the diver takes it)"},
    Transition{Mode::Cheer, Mode::startEnemyRun, "CrowdManager::endCheering",
               CrowdManager::kCheerTime, "the goal cheer ends (Skip ends it at once)"},

    // The opponent's turn: run-up, shot, and the round's end.
    Transition{Mode::startEnemyRun, Mode::Defend, "CrowdManager::startDefending",
               CrowdManager::kEnemyRunTime, "the opponent's run-up ends (Skip ends it at once)"},
    Transition{Mode::Defend, Mode::EnemyCheer, "Ball::startEnemyCheer", Ball::kSettleTime,
               "the opponent's shot goes in"},
    Transition{Mode::Defend, Mode::Run, "ballPassPanel::closeAndPlay", 0,
               "the player chooses a pass after a save (Ball::startRunning opens the choice "
               "Ball::kSettleTime after it)"},
    Transition{Mode::EnemyCheer, Mode::StartRun, "MatchManager::roundOver",
               CrowdManager::kCheerTime,
               "the opponent's cheer ends (CrowdManager::endEnemyCheering; Skip ends it at "
               "once) and the next round kicks off"},

    // The match's end and what follows it.
    Transition{Mode::Defend, Mode::VictoryCheer, "TournamentManager::matchOver", Ball::kSettleTime,
               "a save ends the match (Ball::startRunning)"},
    Transition{Mode::EnemyCheer, Mode::VictoryCheer, "TournamentManager::matchOver",
               CrowdManager::kCheerTime,
               "the opponent's cheer ends the match (CrowdManager::endEnemyCheering)"},
    Transition{Mode::VictoryCheer, Mode::StartRun, "MatchStartPanel::startMatch", 0,
               "Play on the start panel of the next match, or of the same one again"},
    Transition{Mode::VictoryCheer, Mode::TurnOffeverything, "TournamentsPanel::onEnable", 0,
               "Menu on the end panel, or Next after a final"},
};

// A stay the player ends: a menu or a panel waits for them as long as they like.
inline constexpr float kWaitsForPlayer = std::numeric_limits<float>::infinity();
// A shot: its clock (at most 1.4 s), the ball's flight and its outcome, with room to spare.
inline constexpr float kLongestShot = 15.0f;
// A whole dribble: the goal distance's countdown from the full track.
inline constexpr float kLongestDribble =
    float(GroundManager::TrackLength + 1) * GroundManager::TickSeconds;

struct Stay {
  Mode mode;
  float longest;     // game seconds the mode lasts by itself at most, or kWaitsForPlayer
  const char* what;  // named in a stall's message
};

// One row per mode, in the order of their values. Game time stands still while a tackle
// or a pause waits, so neither counts against the dribble.
inline constexpr std::array kStays{
    Stay{Mode::Run, kLongestDribble, "the dribble"},
    Stay{Mode::Goal, kLongestShot, "the player's shot"},
    // After a save the pass choice shows while the mode stays Defend; it waits.
    Stay{Mode::Defend, kLongestShot, "the opponent's shot"},
    Stay{Mode::collison, kWaitsForPlayer, "the round-fail panel"},
    Stay{Mode::resumeRun, kLongestDribble, "the dribble"},  // counted from Run
    Stay{Mode::Cheer, CrowdManager::kCheerTime, "the goal cheer"},
    Stay{Mode::StartRun, CrowdManager::kStartRunTime, "the kick-off"},
    Stay{Mode::startEnemyRun, CrowdManager::kEnemyRunTime, "the opponent's run-up"},
    Stay{Mode::EnemyCheer, CrowdManager::kCheerTime, "the opponent's cheer"},
    Stay{Mode::TurnOffeverything, kWaitsForPlayer, "the competitions"},
    // The end panel ends the cheer; the mode stays while it and the next match's screens wait.
    Stay{Mode::VictoryCheer, CrowdManager::kCheerTime, "the victory cheer"},
    Stay{Mode::Start, kWaitsForPlayer, "the front menu"},
};

constexpr bool declared(Mode from, Mode to) {
  for (const Transition& t : kTransitions)
    if (t.from == from && t.to == to) return true;
  return false;
}

// The first declared way into `mode`.
constexpr const Transition& wayIn(Mode mode) {
  for (const Transition& t : kTransitions)
    if (t.to == mode) return t;
  return kTransitions[0];  // unreachable: every mode has one (checked below)
}

constexpr const Stay& stay(Mode mode) {
  return kStays[static_cast<std::size_t>(mode)];
}

// The table's own consistency, checked as it compiles.
constexpr bool staysInModeOrder() {
  for (std::size_t i = 0; i < kStays.size(); ++i)
    if (static_cast<std::size_t>(kStays[i].mode) != i) return false;
  return kStays.size() == static_cast<std::size_t>(Mode::Start) + 1;
}
static_assert(staysInModeOrder(), "one stay per mode, in the order of their values");

constexpr bool eachTransitionOnce() {
  for (std::size_t i = 0; i < kTransitions.size(); ++i) {
    if (kTransitions[i].from == kTransitions[i].to) return false;
    for (std::size_t j = i + 1; j < kTransitions.size(); ++j)
      if (kTransitions[i].from == kTransitions[j].from && kTransitions[i].to == kTransitions[j].to)
        return false;
  }
  return true;
}
static_assert(eachTransitionOnce(), "a transition is declared once, between two modes");

constexpr bool everyModeEnteredAndLeft() {
  for (const Stay& s : kStays) {
    bool left = false;
    for (const Transition& t : kTransitions) left = left || t.from == s.mode;
    if (!left || wayIn(s.mode).to != s.mode) return false;
  }
  return true;
}
static_assert(everyModeEnteredAndLeft(), "every mode has a way in and a way out");

}  // namespace flow
