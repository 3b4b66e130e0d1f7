/*
 * Each showing clears the three click latches and checks the wallet, after which each button acts
 * once until the next showing. Dribbling and a finished video both lead to resumeRun, but only
 * dribbling calls deductMedals. Defending switches to startEnemyRun and then resets the enemies.
 */
#include "ads/RoundFailUI.h"

#include "ads/AdManager.h"
#include "core/CentralModeManager.h"
#include "presentation/SoundManager.h"
#include "run/EnemyManager.h"

using Mode = CentralModeManager::PlayMode;

void RoundFailUI::onEnable() {
  SoundManager::Instance(engine())->playWhistleSound();
  adBUttonClicked = false;
  resumeButtonClicked = false;
  defendButtonClicked = false;
  const bool enough = CentralModeManager::Instance(engine())->EnoughMedals();
  // The wallet is checked here and not in onDribbleButtonClicked, which relies on the button being
  // disabled.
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
  // Latched before anything else happens, so a second click in the same showing cannot deduct
  // twice.
  resumeButtonClicked = true;
  CentralModeManager::Instance(engine())->SetMode(Mode::resumeRun);
  CentralModeManager::Instance(engine())->deductMedals();
}

void RoundFailUI::OnDefendButtonClicked() {
  if (defendButtonClicked) return;
  defendButtonClicked = true;
  CentralModeManager::Instance(engine())->SetMode(Mode::startEnemyRun);
  EnemyManager::Instance(engine())->DestroyAndReset();
}

void RoundFailUI::handleAdButton() {
  if (adBUttonClicked) return;
  // Set before the outcome is known, so a press that only brings up the notice is spent too.
  adBUttonClicked = true;
  // Game time stays frozen while the video plays or the notice shows.
  AdManager* ads = AdManager::Instance(engine());
  if (ads && ads->RewardedAdReady()) {
    ads->ShowRewardedVideoAd();
  } else if (AdsFailedPanel) {
    AdsFailedPanel->setActive(true);
  }
}

void RoundFailUI::GrantAdBenifits() {
  CentralModeManager::Instance(engine())->SetMode(Mode::resumeRun);
}

void RoundFailUI::validate(platform::Needs& needs) const {
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
}
