// The window's demo ad network against the real play screen (no display needed): ready two
// seconds after start, a rewarded video runs five seconds of real time before it can be
// closed, a skippable one offers its skip after two, an interstitial closes at once, and
// with ads turned off nothing is ever ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/interactive/DemoAds.h"
#include "backends/interactive/Keyboard.h"
#include "session/Session.h"

namespace interactive {
namespace {

class Installer : public session::FrameObserver {
 public:
  explicit Installer(bool enabled) : enabled_(enabled) {}
  void screenBuilt(session::Session& s) override { ads = DemoAds::install(s, enabled_); }
  void frameDone(session::Session&) override { ads->frameDone(); }
  DemoAds* ads = nullptr;

 private:
  bool enabled_;
};

class Listener : public platform::VideoAdListener {
 public:
  void onVideoFinish(std::string_view placement, platform::VideoResult r) override {
    results.push_back(std::string(placement) + (r == platform::VideoResult::Finished  ? " finished"
                                                : r == platform::VideoResult::Skipped ? " skipped"
                                                                                      : " failed"));
  }
  std::vector<std::string> results;
};

class DemoAdsTest : public ::testing::Test {
 protected:
  void start(bool enabled) {
    installer_ = std::make_unique<Installer>(enabled);
    session_.setObserver(installer_.get());
    session_.build();
    session_.step();  // the ad manager registers itself first; the test listens instead
    session_.engine().videoAds().setListener(&listener_);
  }
  bool tappable(content::Binding binding) {
    for (auto* b : Keyboard::reachable(session_.engine()))
      if (binding.is(b->binding)) return true;
    return false;
  }
  void seconds(float s) { session_.run(std::uint64_t(s * 60)); }
  bool shown() { return session_.screen().panel("demoAd")->activeInHierarchy(); }

  session::Session session_{session::SessionOptions::seeded(3)};
  std::unique_ptr<Installer> installer_;
  Listener listener_;
};

TEST_F(DemoAdsTest, RewardedVideoMustBeWatchedToTheEnd) {
  start(true);
  platform::VideoAdService& ads = session_.engine().videoAds();
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  seconds(2.1f);
  ASSERT_TRUE(ads.isReady("rewardedVideo"));
  ads.show("rewardedVideo");
  session_.step();
  EXPECT_TRUE(shown());
  EXPECT_FALSE(ads.isReady("rewardedVideo"));  // one at a time
  seconds(4.5f);
  EXPECT_FALSE(tappable(DemoAds::kSkip));
  EXPECT_FALSE(tappable(DemoAds::kClose));
  // Under the ad nothing of the game can be reached.
  EXPECT_FALSE(tappable(content::bindings::FrontLevelManager::handlePlayButtonPressed));
  seconds(0.6f);
  ASSERT_TRUE(tappable(DemoAds::kClose));
  ASSERT_TRUE(Keyboard::tapBinding(session_, DemoAds::kClose));
  session_.step();
  EXPECT_FALSE(shown());
  EXPECT_EQ(listener_.results, std::vector<std::string>{"rewardedVideo finished"});
}

TEST_F(DemoAdsTest, SkippableVideoOffersItsSkipAfterTwoSeconds) {
  start(true);
  seconds(2.1f);
  session_.engine().videoAds().show("video");
  seconds(1.5f);
  EXPECT_FALSE(tappable(DemoAds::kSkip));
  seconds(1);
  ASSERT_TRUE(Keyboard::tapBinding(session_, DemoAds::kSkip));
  session_.step();
  EXPECT_FALSE(shown());
  EXPECT_EQ(listener_.results, std::vector<std::string>{"video skipped"});
}

TEST_F(DemoAdsTest, InterstitialClosesAtOnceAndReportsNoVideo) {
  start(true);
  seconds(2.1f);
  platform::InterstitialAdService& ads = session_.engine().interstitialAds();
  ASSERT_TRUE(ads.isLoaded());
  ads.show();
  session_.step();
  EXPECT_TRUE(shown());
  ASSERT_TRUE(Keyboard::tapBinding(session_, DemoAds::kClose));
  session_.step();
  EXPECT_FALSE(shown());
  EXPECT_TRUE(listener_.results.empty());
}

// While the ad shows, a press off its buttons is held back with the rest of its drag (the
// release too, even once the ad has gone); a press on its close button goes through.
TEST_F(DemoAdsTest, OnlyTheAdsOwnButtonsTakePressesWhileItShows) {
  using K = platform::PointerEvent;
  start(true);
  DemoAds& ads = *installer_->ads;
  EXPECT_TRUE(ads.lets(K::Press, {360, 640}));
  EXPECT_TRUE(ads.lets(K::Release, {360, 640}));
  seconds(2.1f);
  session_.engine().interstitialAds().show();
  session_.step();
  EXPECT_FALSE(ads.lets(K::Press, {360, 900}));
  EXPECT_FALSE(ads.lets(K::Move, {300, 900}));
  ads.close();
  EXPECT_FALSE(ads.lets(K::Release, {300, 900}));
  EXPECT_TRUE(ads.lets(K::Press, {360, 900}));  // gone: presses pass again
  EXPECT_TRUE(ads.lets(K::Release, {360, 900}));
  session_.engine().interstitialAds().show();
  session_.step();
  const auto* close = session_.engine().ui().findTappable(DemoAds::kClose.operation());
  ASSERT_NE(close, nullptr);
  const platform::Vec2 at =
      close->gameObject()->getComponent<platform::Widget>()->screenRect().center();
  EXPECT_TRUE(ads.lets(K::Press, at));
  EXPECT_TRUE(ads.lets(K::Release, at));
}

TEST_F(DemoAdsTest, WithAdsOffNothingIsReadyAndAVideoFails) {
  start(false);
  seconds(3);
  platform::VideoAdService& ads = session_.engine().videoAds();
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  EXPECT_FALSE(session_.engine().interstitialAds().isLoaded());
  ads.show("rewardedVideo");
  session_.step();
  EXPECT_FALSE(shown());
  EXPECT_EQ(listener_.results, std::vector<std::string>{"rewardedVideo failed"});
}

}  // namespace
}  // namespace interactive
