/*
 * Fills the pre-match panel from the country and tournament managers each time it is enabled, and
 * brings up the shared backdrop 0.6 s later. The start button takes both down again and hands over
 * to the StartRun mode. A latch, cleared on enabling, lets one press through per showing.
 */
#include "match/MatchStartPanel.h"

#include "core/CentralModeManager.h"
#include "core/CrowdManager.h"
#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"
#include "presentation/DressManager.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"

void MatchStartPanel::onEnable() {
  buttonPressed = false;
  auto* countries = InterLevelManager::Instance(engine());
  if (CountryImage)
    CountryImage->picture = countries->getCountryTexture(countries->getPlayerCountryIndex());
  if (EnemyImage)
    EnemyImage->picture = countries->getCountryTexture(countries->getEnemyCountryIndex());

  auto* tournament = TournamentManager::Instance(engine());
  if (MatchLevelText) MatchLevelText->setText(tournament->getCurrentMatchLevel());
  if (MatchTypeText) MatchTypeText->setText(tournament->getCurrentTournamentType());

  CrowdManager::Instance(engine())->SetMatchStartCaptains(true);
  DressManager::Instance(engine())->SetMatchCaptainDresses();
  invoke("SetBackPanel", 0.6f, &MatchStartPanel::SetBackPanel);
}

// A panel closed before its backdrop came up must not raise it later over the pitch.
void MatchStartPanel::onDisable() {
  cancelInvoke("SetBackPanel");
}

void MatchStartPanel::SetBackPanel() {
  UIManager::Instance(engine())->SetBackPanel(true);
}

void MatchStartPanel::startMatch() {
  if (buttonPressed) return;
  buttonPressed = true;
  auto* ui = UIManager::Instance(engine());
  ui->SetBackPanel(false);
  // Deactivating the panel runs onDisable, which drops a backdrop call still waiting if the button
  // was pressed within 0.6 s of showing; SetBackPanel(false) alone would not stop it.
  gameObject()->setActive(false);
  CentralModeManager::Instance(engine())->SetMode(CentralModeManager::PlayMode::StartRun);
  ui->setTopPanelVisible(true);
  SoundManager::Instance(engine())->MatchStartSound();
  ui->flashUIText("3 Rounds Match");
}
