/*
 * Pays out for a rewarded video. start() subscribes grantGifts() to the ad manager's notice; when
 * that fires, the gold is added first, whatever the play mode, and then the panel tied to that
 * mode, if one is set, gives its own benefit.
 */
#include "ads/GiftManager.h"

#include <climits>

#include "ads/AdManager.h"
#include "ads/RoundFailUI.h"
#include "ads/ballPassPanel.h"
#include "core/CentralModeManager.h"
#include "presentation/SoundManager.h"

using Mode = CentralModeManager::PlayMode;

GiftManager* GiftManager::Instance = nullptr;

namespace {
constexpr int kRewardGold = 10;
}

GiftManager::~GiftManager() {
  // Clears the pointer only if it is still its own, so an instance that took over in awake() stays
  // registered.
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
  // A corrupt store may hold a count near the top of int: stop there instead of wrapping.
  const int gold = cmm->GoldMedals();
  // The room left is tested by subtraction because the sum itself could overflow: a count of
  // INT_MAX - 3 ends at INT_MAX.
  cmm->GoldMedals(gold <= INT_MAX - kRewardGold ? gold + kRewardGold : INT_MAX);
  if (SoundManager::Instance) SoundManager::Instance->playPickUpSound();
  const Mode mode = cmm->playMode;
  if (mode == Mode::collison) {
    if (rfPanel) rfPanel->GrantAdBenifits();
  } else if (mode == Mode::Defend || mode == Mode::StartRun) {
    if (bpPanel) bpPanel->GrantAdBenifits();
  }
}
