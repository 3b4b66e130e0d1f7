#include "ads/AdManager.h"

#include "BuildSettings.h"

AdManager::AdManager() {
  rewardedVideoPlacementID = "rewardedVideo";
  skippableVideoPlacementID = "video";
}

// The listener is left registered: the services live and die with the engine, and at
// teardown a service may already be gone, so it must not be called from here.
AdManager::~AdManager() = default;

void AdManager::start() {
  platform::VideoAdService& video = engine().videoAds();
  video.setListener(this);
  video.initialize(build::kVideoAdGameId, build::kAdsTestMode);
  // The interstitial service needs no set-up of its own beyond the first load.
  PrepareInterstitial();
}

void AdManager::PrepareInterstitial() {
  interstitialLoaded = false;
  interstitial = &engine().interstitialAds();
  interstitial->load(build::kInterstitialPlacementId);
}

void AdManager::update() {
  if (!interstitial) return;
  const bool loadedNow = interstitial->isLoaded();
  if (!interstitialLoaded && loadedNow) {
    interstitialLoaded = true;  // loaded
  } else if (interstitialLoaded && !loadedNow) {
    // Closed (or withdrawn by the service): let go of it and prepare a fresh one.
    interstitial = nullptr;
    PrepareInterstitial();
  }
}

bool AdManager::RewardedAdReady() const {
  return engine().videoAds().isReady(rewardedVideoPlacementID);
}

bool AdManager::SkippableAdReady() const {
  if (interstitialLoaded) return true;
  return engine().videoAds().isReady(skippableVideoPlacementID);
}

void AdManager::ShowRewardedVideoAd() {
  if (RewardedAdReady()) engine().videoAds().show(rewardedVideoPlacementID);
}

void AdManager::ShowSkippableVideoAd() {
  if (interstitialLoaded) {
    interstitial->show();
  } else if (engine().videoAds().isReady(skippableVideoPlacementID)) {
    engine().videoAds().show(skippableVideoPlacementID);
  }
}

void AdManager::onVideoReady(std::string_view) {}
void AdManager::onVideoStart(std::string_view) {}
void AdManager::onVideoError(std::string_view) {}

void AdManager::onVideoFinish(std::string_view placement, platform::VideoResult result) {
  if (result == platform::VideoResult::Skipped) {
    OnVideoSkipped.invoke();
  } else if (result == platform::VideoResult::Finished && placement == rewardedVideoPlacementID) {
    OnRewardedVideoFinished.invoke();
  }
}
