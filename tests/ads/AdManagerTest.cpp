/*
 * Checks how the ad manager chooses between two ad services and which finished videos it
 * announces. Both services are fakes that record requests and answer from flags, so a test sets a
 * flag, steps the engine where the manager has to notice the change, and then looks at the
 * records. Video results are delivered by calling the listener that the manager registered.
 */
#include "ads/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"

namespace {

using platform::VideoResult;

// Video-ad service that records what it is asked and lets the test deliver callbacks.
struct FakeVideoAds : platform::VideoAdService {
  std::string gameId;
  bool testMode = false, initialized = false;
  bool rewardedReady = false, skippableReady = false;
  std::vector<std::string> shown;
  platform::VideoAdListener* listener = nullptr;

  void initialize(std::string_view id, bool test) override {
    gameId = id, testMode = test, initialized = true;
  }
  bool isInitialized() const override { return initialized; }
  bool isReady(std::string_view p) const override {
    // Any other placement name is never ready, so a misspelt one would show up as an ad that is
    // not available.
    return p == "rewardedVideo" ? rewardedReady : p == "video" ? skippableReady : false;
  }
  // Only notes the request: no result follows unless the test calls the listener itself.
  void show(std::string_view p) override { shown.emplace_back(p); }
  void setListener(platform::VideoAdListener* l) override { listener = l; }
};

// Interstitial service holding one ad; the test decides when it is loaded or gone.
struct FakeInterstitials : platform::InterstitialAdService {
  std::vector<std::string> loads;
  bool loaded = false;
  int shows = 0;
  // Asking for an ad does not make it loaded; the flag changes only when a test sets it.
  void load(std::string_view id) override { loads.emplace_back(id); }
  bool isLoaded() const override { return loaded; }
  void show() override { ++shows; }
};

// Counts the two events separately, so a test can also see that the wrong one was not raised.
struct Subscriber : platform::Behaviour<Subscriber> {
  int rewarded = 0, skipped = 0;
  void onRewarded() { ++rewarded; }
  void onSkipped() { ++skipped; }
};

class AdManagerTest : public ::testing::Test {
 protected:
  platform::Engine engine{7};
  FakeVideoAds video;
  FakeInterstitials interstitials;
  AdManager* ads = nullptr;
  Subscriber* subscriber = nullptr;

  void SetUp() override {
    // The services are set before the manager is created, so that they are in place when its
    // start-up code uses them.
    engine.setVideoAds(&video);
    engine.setInterstitialAds(&interstitials);
    engine.beginBuild();
    platform::GameObject* host = engine.createObject("AdManager");
    ads = host->addComponent<AdManager>();
    subscriber = host->addComponent<Subscriber>();
    engine.endBuild();
    ads->OnRewardedVideoFinished.addListener(subscriber, &Subscriber::onRewarded);
    ads->OnVideoSkipped.addListener(subscriber, &Subscriber::onSkipped);
    engine.step();  // before-first-frame callbacks
  }
};

TEST_F(AdManagerTest, StartsBothServicesWithTheBuildSettings) {
  EXPECT_EQ(AdManager::Instance(engine), ads);
  EXPECT_EQ(video.listener, ads);
  EXPECT_EQ(video.gameId, build::kVideoAdGameId);
  EXPECT_EQ(video.testMode, build::kAdsTestMode);
  EXPECT_EQ(interstitials.loads, std::vector<std::string>{build::kInterstitialPlacementId});
  // The ad has been requested, but the fake has not reported it loaded.
  EXPECT_FALSE(ads->interstitialLoaded);
}

TEST_F(AdManagerTest, OnlyAWatchedRewardedVideoRaisesTheReward) {
  struct Case {
    const char* placement;
    VideoResult result;
    int rewarded, skipped;
  };
  const Case cases[] = {
      {"rewardedVideo", VideoResult::Finished, 1, 0},
      {"rewardedVideo", VideoResult::Skipped, 0, 1},
      {"rewardedVideo", VideoResult::Failed, 0, 0},
      {"video", VideoResult::Finished, 0, 0},
      {"video", VideoResult::Skipped, 0, 1},
      {"rewardedvideo", VideoResult::Finished, 0, 0},  // exact text only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.placement << " " << int(c.result));
    // All rows share one subscriber, so its counts start again from zero for each row.
    subscriber->rewarded = subscriber->skipped = 0;
    // Delivered without showing an ad first, so only the handling of the result is tested. A
    // failed video raises neither event.
    video.listener->onVideoFinish(c.placement, c.result);
    EXPECT_EQ(subscriber->rewarded, c.rewarded);
    EXPECT_EQ(subscriber->skipped, c.skipped);
  }
}

TEST_F(AdManagerTest, ShowsARewardedVideoOnlyWhenOneIsReady) {
  ads->ShowRewardedVideoAd();
  EXPECT_TRUE(video.shown.empty());
  video.rewardedReady = true;
  EXPECT_TRUE(ads->RewardedAdReady());
  ads->ShowRewardedVideoAd();
  EXPECT_EQ(video.shown, std::vector<std::string>{"rewardedVideo"});
}

TEST_F(AdManagerTest, ALoadedInterstitialIsPreferredForSkippableAds) {
  EXPECT_FALSE(ads->SkippableAdReady());
  interstitials.loaded = true;
  // The manager's flag follows the service during a step, not at the moment the service changes.
  engine.step();
  EXPECT_TRUE(ads->interstitialLoaded);
  EXPECT_TRUE(ads->SkippableAdReady()) << "even with no video ready";
  // With both kinds ready, the empty list of shown videos below proves the preference.
  video.skippableReady = true;
  ads->ShowSkippableVideoAd();
  ads->ShowSkippableVideoAd();
  EXPECT_EQ(interstitials.shows, 2) << "the same ad, shown twice before it closes";
  EXPECT_TRUE(video.shown.empty());
}

TEST_F(AdManagerTest, AfterAnInterstitialClosesSkippableAdsFallBackToTheVideo) {
  interstitials.loaded = true;
  engine.step();
  ads->ShowSkippableVideoAd();
  // The manager sees a closed ad only as the loaded state going from true to false, so a step
  // before and a step after are both needed.
  interstitials.loaded = false;  // closed
  engine.step();
  EXPECT_FALSE(ads->interstitialLoaded);
  // One request from the start-up and one after the closing.
  EXPECT_EQ(interstitials.loads.size(), 2u) << "a fresh ad is being prepared";

  ads->ShowSkippableVideoAd();
  EXPECT_TRUE(video.shown.empty()) << "nothing ready: nothing shown";
  video.skippableReady = true;
  EXPECT_TRUE(ads->SkippableAdReady());
  ads->ShowSkippableVideoAd();
  EXPECT_EQ(video.shown, std::vector<std::string>{"video"});
  // Still the one from before the closing: neither later call went to the interstitial.
  EXPECT_EQ(interstitials.shows, 1);

  interstitials.loaded = true;  // the fresh ad reports loaded
  engine.step();
  EXPECT_TRUE(ads->interstitialLoaded);
  // The fresh ad becoming loaded must not trigger a third request.
  EXPECT_EQ(interstitials.loads.size(), 2u);
}

}  // namespace
