/*
 * Opens the rating panel with the end panel after a won non-friendly final, and closes it when
 * that panel goes.
 */
#include "presentation/RatingPrompt.h"

#include "core/CentralModeManager.h"
#include "match/TournamentManager.h"
#include "presentation/RatingPanel.h"

bool RatingPrompt::shouldOffer() const {
  const TournamentManager* tm = TournamentManager::Instance(engine());
  CentralModeManager* central = CentralModeManager::Instance(engine());
  if (!ratingPanel || !tm || !central) return false;
  // The first flag lasts for this launch, the second is saved, so a declined offer can return
  // after a restart.
  if (offered || ratingPanel->RatingsDone()) return false;
  return tm->currentTournamentType != TournamentManager::TournamentType::Friendly &&
         tm->currentTournamentLevel == TournamentManager::TournamentLevels::Final &&
         central->didPLayerWon();
}

void RatingPrompt::onEnable() {
  if (!shouldOffer()) return;
  offered = true;
  ratingPanel->gameObject()->setActive(true);
}

void RatingPrompt::onDisable() {
  if (ratingPanel) ratingPanel->gameObject()->setActive(false);
}
