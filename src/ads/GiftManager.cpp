/*
 * Pays out when the ad wrapper reports a rewarded video watched to the end: start subscribes
 * grantGifts, which adds gold through the mode manager and then hands over to the panel that fits
 * the current mode.
 */
#include "ads/GiftManager.h"

#include <climits>

#include "ads/AdManager.h"
#include "ads/RoundFailUI.h"
#include "ads/ballPassPanel.h"
#include "core/CentralModeManager.h"
#include "presentation/SoundManager.h"

using Mode = CentralModeManager::PlayMode;

namespace {
constexpr int kRewardGold = 10;
}

void GiftManager::awake() {
  Singleton::awake();
}

void GiftManager::start() {
  AdManager* ads = AdManager::Instance(engine());
  if (!ads) {
    engine().log().warning("GiftManager: no AdManager, rewarded videos grant nothing");
    return;
  }
  ads->OnRewardedVideoFinished.addListener(this, &GiftManager::grantGifts);
}

void GiftManager::grantGifts() {
  engine().log().info("grant benifits");
  CentralModeManager* cmm = CentralModeManager::Instance(engine());
  // A corrupt store may hold a count near the top of int: stop there instead of wrapping.
  const int gold = cmm->GoldMedals();
  // With the count at INT_MAX - 10 the sum is exactly INT_MAX; from one higher the result is
  // pinned there, because signed overflow is undefined.
  cmm->GoldMedals(gold <= INT_MAX - kRewardGold ? gold + kRewardGold : INT_MAX);
  SoundManager::Instance(engine())->playPickUpSound();
  const Mode mode = cmm->playMode;
  // In a mode that matches neither branch, or with the panel pointer unset, the player still gets
  // the gold and the sound.
  if (mode == Mode::collison) {
    if (rfPanel) rfPanel->GrantAdBenifits();
  } else if (mode == Mode::Defend || mode == Mode::StartRun) {
    if (bpPanel) bpPanel->GrantAdBenifits();
  }
}

void GiftManager::validate(platform::Needs& needs) const {
  needs.require(CentralModeManager::Instance(engine()), *this, "the mode manager");
  needs.require(SoundManager::Instance(engine()), *this, "the sound manager");
}
