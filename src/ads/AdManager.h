#pragma once
// The game's one gateway to advertising: rewarded and skippable videos on the video-ad
// service, and a full-screen ad on the interstitial-ad service kept loaded between screens.
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "platform/Engine.h"

class AdManager : public Singleton<AdManager>, public platform::VideoAdListener {
 public:
  std::string rewardedVideoPlacementID = "rewardedVideo";
  std::string skippableVideoPlacementID = "video";
  platform::Broadcast<> OnRewardedVideoFinished;  // a rewarded video watched to the end
  platform::Broadcast<> OnVideoSkipped;           // a video on any placement skipped
  // The current interstitial ad: the service holding it, or nullptr before the first one
  // is prepared. The service keeps one ad at a time.
  platform::InterstitialAdService* interstitial = nullptr;
  bool interstitialLoaded = false;

  AdManager();
  ~AdManager() override;

  bool RewardedAdReady() const;
  bool SkippableAdReady() const;
  void ShowRewardedVideoAd();
  void ShowSkippableVideoAd();
  void PrepareInterstitial();

  void start() override;
  // The interstitial service reports its ad by state: watch it for "loaded" and "closed".
  void update() override;

  // Video-ad service listener; only the finished callback acts.
  void onVideoReady(std::string_view placement) override;
  void onVideoStart(std::string_view placement) override;
  void onVideoFinish(std::string_view placement, platform::VideoResult result) override;
  void onVideoError(std::string_view message) override;
};
