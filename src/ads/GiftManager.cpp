#include "ads/GiftManager.h"

#include "ads/AdManager.h"
#include "ads/RoundFailUI.h"
#include "ads/ballPassPanel.h"
#include "core/CentralModeManager.h"
#include "presentation/SoundManager.h"

using Mode = CentralModeManager::PlayMode;

GiftManager* GiftManager::Instance = nullptr;

GiftManager::~GiftManager() {
  if (Instance == this) Instance = nullptr;
}

void GiftManager::awake() {
  Instance = this;
}

void GiftManager::start() {
  AdManager* ads = AdManager::Instance();
  if (!ads) {
    engine().log().warning("GiftManager: no AdManager, rewarded videos grant nothing");
    return;
  }
  ads->OnRewardedVideoFinished.addListener(this, &GiftManager::grantGifts);
}

void GiftManager::grantGifts() {
  engine().log().info("grant benifits");
  CentralModeManager* cmm = CentralModeManager::Instance;
  cmm->GoldMedals(cmm->GoldMedals() + 10);
  if (SoundManager::Instance) SoundManager::Instance->playPickUpSound();
  const Mode mode = cmm->playMode;
  if (mode == Mode::collison) {
    if (rfPanel) rfPanel->GrantAdBenifits();
  } else if (mode == Mode::Defend || mode == Mode::StartRun) {
    if (bpPanel) bpPanel->GrantAdBenifits();
  }
}
