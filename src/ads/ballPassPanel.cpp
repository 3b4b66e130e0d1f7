#include "ads/ballPassPanel.h"

#include "ads/AdManager.h"
#include "core/CentralModeManager.h"
#include "run/GroundManager.h"

using Mode = CentralModeManager::PlayMode;

void ballPassPanel::onEnable() {
  adBUttonClicked = false;
  shortButtonPressed = false;
  longButtonPressed = false;
  const bool enough = CentralModeManager::Instance(engine())->EnoughMedals();
  if (longPassButton) longPassButton->interactable = enough;
  if (notEnoughMedalsText) notEnoughMedalsText->setActive(!enough);
  if (AdsFailedPanel) AdsFailedPanel->setActive(false);
}

void ballPassPanel::onDisable() {
  if (notEnoughMedalsText) notEnoughMedalsText->setActive(false);
  if (AdsFailedPanel) AdsFailedPanel->setActive(false);
}

// Common end of every choice: time runs again, the pass is recorded, the panel goes, and
// the run starts now unless the kick-off interlude is still counting down to it.
void ballPassPanel::closeAndPlay(bool shortPass) {
  GroundManager::Instance(engine())->ShortPass(shortPass);
  gameObject()->setActive(false);
  CentralModeManager* cmm = CentralModeManager::Instance(engine());
  if (cmm->playMode != Mode::StartRun) cmm->SetMode(Mode::Run);
}

void ballPassPanel::handleShortPassButton() {
  if (shortButtonPressed) return;
  shortButtonPressed = true;
  engine().clock().setTimeScale(1);
  closeAndPlay(true);
}

void ballPassPanel::handleLongPassButton() {
  if (longButtonPressed) return;
  longButtonPressed = true;
  engine().clock().setTimeScale(1);
  CentralModeManager::Instance(engine())->deductMedals();
  closeAndPlay(false);
}

void ballPassPanel::handleAdButton() {
  if (adBUttonClicked) return;
  adBUttonClicked = true;
  AdManager* ads = AdManager::Instance(engine());
  if (ads && ads->RewardedAdReady()) {
    engine().clock().setTimeScale(0);
    ads->ShowRewardedVideoAd();
  } else if (AdsFailedPanel) {
    AdsFailedPanel->setActive(true);
  }
}

void ballPassPanel::GrantAdBenifits() {
  // A video that ends after the choice was made (or in a Defend without this panel) must
  // not start a run from the middle of the opponent's turn; the gold is paid regardless.
  if (!gameObject()->activeInHierarchy()) return;
  engine().clock().setTimeScale(1);
  closeAndPlay(false);
}

void ballPassPanel::validate(platform::Needs& needs) const {
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
  needs.require(GroundManager::Instance(engine()), *this, "the pitch");
}
