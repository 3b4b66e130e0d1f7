/*
 * Runs a match round by round. startMatch resets the count and the scores, picks an opponent if
 * asked and opens the first panel; roundOver then closes each round and either leads to another or
 * hands the match to the tournament manager. The round number and its name are derived from the
 * count of rounds still to come. Level scores after the last round bring extra rounds until one
 * side is ahead.
 */
#include "match/MatchManager.h"

#include <charconv>
#include <string>

#include "core/CentralModeManager.h"
#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"
#include "run/GroundManager.h"

namespace {
constexpr platform::Color kWhite{1, 1, 1, 1};
constexpr platform::Color kRed{1, 0, 0, 1};
}  // namespace

void MatchManager::awake() {
  Singleton::awake();
}

void MatchManager::start() {
  takeInstances();
}

// The content setup may already have wired these; fill in only what is missing.
void MatchManager::takeInstances() {
  if (!tournamentManager) tournamentManager = TournamentManager::Instance(engine());
  if (!interlevelManager) interlevelManager = InterLevelManager::Instance(engine());
  if (!centerModeManager) centerModeManager = CentralModeManager::Instance(engine());
}

void MatchManager::showRoundNumber(int n, platform::Color c) {
  if (!Rounds) return;
  char buf[12];
  auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
  Rounds->setText(std::string_view(buf, static_cast<std::size_t>(end - buf)));
  Rounds->color = c;
}

void MatchManager::startMatch(bool friendly, bool selectNextTeam) {
  takeInstances();
  engine().log().info(" start Match ");
  tieRound = false;
  // Counts the rounds after the current one: with numRounds at 3 this is 2, and getRoundNumber
  // gives 3 - 2 = 1.
  roundsRemaining = numRounds - 1;
  showRoundNumber(1, kWhite);

  // Without selectNextTeam the current opponent stays.
  if (selectNextTeam) {
    const int index = tournamentManager->getEnemyTeamIndex(friendly);
    engine().log().info(" MatchManager enemy index " + std::to_string(index));
    interlevelManager->setEnemyCountry(index);
  }

  // A tournament player sees the bracket first; its button leads to the start panel.
  platform::GameObject* first = friendly ? MatchStartPanel : TeamStatusPanel;
  if (first) first->setActive(true);

  centerModeManager->playerScore = 0;
  centerModeManager->enemyScore = 0;

  tournamentManager->SetMatchFlag(true);
  tournamentManager->setCurrentMatchDifficulty();
  tournamentManager->setActiveSlab();

  GroundManager::Instance(engine())->ShortPass(true);
}

void MatchManager::roundOver(bool ballCaught) {
  takeInstances();
  GroundManager::Instance(engine())->ShortPass(true);
  tieRound = false;

  if (roundsRemaining >= 1) {
    const int r = roundsRemaining;
    roundsRemaining = r - 1;
    // In a match of three rounds, r is 2 when the first ends, so the label shows 4 - 2 = 2. Rounds
    // is tested here because its colour is read before showRoundNumber can test it.
    if (Rounds) showRoundNumber(4 - r, Rounds->color);
  } else {
    if (centerModeManager->playerScore != centerModeManager->enemyScore) {
      tournamentManager->matchOver();
      return;
    }
    // Staying at 0 brings the end of each extra round back to this branch, where the first lead
    // ends the match.
    roundsRemaining = 0;
    showRoundNumber(numRounds, kRed);
    tieRound = true;
  }

  if (ballCaught) {
    if (ballPassPanel) ballPassPanel->setActive(true);
  } else {
    centerModeManager->SetMode(CentralModeManager::PlayMode::StartRun);
  }
}

std::string_view MatchManager::getRoundString() const {
  // Tested first, since in an extra round getRoundNumber still gives numRounds.
  if (tieRound) return "Golden Round";
  switch (getRoundNumber()) {
    case 1:
      return "Round 1";
    case 2:
      return "Round 2";
    default:
      return "Round 3";
  }
}

int MatchManager::getRoundNumber() const {
  return numRounds - roundsRemaining;
}

bool MatchManager::notFirstRound() const {
  return roundsRemaining != numRounds - 1;
}

void MatchManager::handleTeamStatusButton() {
  if (TeamStatusPanel) TeamStatusPanel->setActive(false);
  if (MatchStartPanel) MatchStartPanel->setActive(true);
}
