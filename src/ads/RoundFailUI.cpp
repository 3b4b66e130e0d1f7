/*
 * Runs the choice after a tackle. Each showing clears three latches and checks the wallet, so a
 * button acts at most once until the panel is enabled again. Dribbling and defending change the
 * play mode at once, while the ad button leaves it alone until GrantAdBenifits() is called.
 */
#include "ads/RoundFailUI.h"

#include "ads/AdManager.h"
#include "core/CentralModeManager.h"
#include "presentation/SoundManager.h"
#include "run/EnemyManager.h"

using Mode = CentralModeManager::PlayMode;

void RoundFailUI::onEnable() {
  if (SoundManager::Instance) SoundManager::Instance->playWhistleSound();
  adBUttonClicked = false;
  resumeButtonClicked = false;
  defendButtonClicked = false;
  const bool enough = CentralModeManager::Instance->EnoughMedals();
  // The click handler does not check the wallet itself, so this is what keeps a player short of
  // medals from dribbling on.
  if (dribbleButton) dribbleButton->interactable = enough;
  if (notEnoughMedalsText) notEnoughMedalsText->setActive(!enough);
  // A "no video" notice left from an earlier tackle is stale now.
  if (AdsFailedPanel) AdsFailedPanel->setActive(false);
}

void RoundFailUI::onDisable() {
  if (notEnoughMedalsText) notEnoughMedalsText->setActive(false);
  if (AdsFailedPanel) AdsFailedPanel->setActive(false);
}

void RoundFailUI::onDribbleButtonClicked() {
  if (resumeButtonClicked) return;
  // Latched before paying, so a double click costs one payment.
  resumeButtonClicked = true;
  CentralModeManager::Instance->SetMode(Mode::resumeRun);
  CentralModeManager::Instance->deductMedals();
}

void RoundFailUI::OnDefendButtonClicked() {
  if (defendButtonClicked) return;
  defendButtonClicked = true;
  CentralModeManager::Instance->SetMode(Mode::startEnemyRun);
  EnemyManager::Instance->DestroyAndReset();
}

void RoundFailUI::handleAdButton() {
  if (adBUttonClicked) return;
  // The latch is set before readiness is known, so a try without a video also uses up this
  // showing's click.
  adBUttonClicked = true;
  // Game time stays frozen while the video plays or the notice shows.
  AdManager* ads = AdManager::Instance();
  if (ads && ads->RewardedAdReady()) {
    ads->ShowRewardedVideoAd();
  } else if (AdsFailedPanel) {
    AdsFailedPanel->setActive(true);
  }
}

void RoundFailUI::GrantAdBenifits() {
  CentralModeManager::Instance->SetMode(Mode::resumeRun);
}
