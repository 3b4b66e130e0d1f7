/*
 * Plays the pass offer through its on-screen buttons: a short pass that costs nothing, a long pass
 * for 20 bronze, or a video that makes the long pass free. A test sets the wallet and the video
 * outcome first, offers the pass in StartRun or Defend mode, taps a button by its handler name,
 * then reads the wallet, time scale, play mode and goal distance. The two modes differ after a
 * choice: from StartRun the run begins later, from Defend at once. Ending an offer with a pass
 * matters in the loops, since the next round offers a new one on the same engine.
 */
#include "ads/ballPassPanel.h"

#include "AdsFixture.h"
#include "ads/GiftManager.h"
#include "support/Modes.h"

namespace {

using platform::VideoResult;

constexpr const char* kShort = "ballPassPanel.handleShortPassButton";
constexpr const char* kLong = "ballPassPanel.handleLongPassButton";
constexpr const char* kAd = "ballPassPanel.handleAdButton";

class BallPassPanelTest : public AdsFixture {
 protected:
  // Where the run started: the countdown's first tick comes as the run begins.
  void expectRunFrom(int distance) {
    // A window of one, because the first countdown tick may already have been taken: 120 may read
    // 120 or 119, but 121 or 118 fails.
    EXPECT_LE(GroundManager::Instance(engine)->goalDistance, distance);
    EXPECT_GE(GroundManager::Instance(engine)->goalDistance, distance - 1);
  }
  bool shortPass() { return GroundManager::Instance(engine)->shortPass; }
};

TEST_F(BallPassPanelTest, TheKickOffStaysFrozenWhileThePanelIsUp) {
  offerPassAtKickOff();
  ASSERT_TRUE(shown("ballPassPanel"));
  const float frozenAt = engine.clock().time();
  runFor(5);  // longer than the interlude
  EXPECT_EQ(timeScale(), 0);
  EXPECT_EQ(engine.clock().time(), frozenAt);
  EXPECT_EQ(modes().playMode, Mode::StartRun);
  EXPECT_TRUE(shown("ballPassPanel"));
}

TEST_F(BallPassPanelTest, PassChoices) {
  struct Case {
    Mode offeredIn;
    const char* button;
    int distance;
    Wallet after;
  };
  // The bronze entry is the last of the three. A long pass takes 25 - 20 = 5 and leaves the
  // silver-sized 12 alone; a short pass leaves all three as they were.
  const Case cases[] = {
      {Mode::StartRun, kShort, 120, {0, 12, 25}},
      {Mode::StartRun, kLong, 40, {0, 12, 5}},
      {Mode::Defend, kShort, 120, {0, 12, 25}},
      {Mode::Defend, kLong, 40, {0, 12, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << toString(c.offeredIn) << " " << c.button);
    setWallet({0, 12, 25});
    offerPass(c.offeredIn);
    ASSERT_TRUE(shown("ballPassPanel"));
    EXPECT_EQ(price("ballPassPanel"), "PAY 20 BRONZE");
    EXPECT_FALSE(shown("notEnoughMedalsText"));

    ASSERT_TRUE(tap(c.button));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("ballPassPanel"));
    EXPECT_EQ(wallet(), c.after);
    // In the kick-off interlude the run still waits for its end; after a save it starts now.
    EXPECT_EQ(modes().playMode, c.offeredIn == Mode::StartRun ? Mode::StartRun : Mode::Run);
    ASSERT_TRUE(runUntilRun(4));
    expectRunFrom(c.distance);
  }
}

TEST_F(BallPassPanelTest, ALongPassNeedsAWalletThatCanPay) {
  // One bronze short of the price of 20. The 4 and 9 other medals must not be counted towards it.
  setWallet({4, 9, 19});
  offerPassAtKickOff();
  EXPECT_FALSE(tappable(kLong));
  EXPECT_TRUE(shown("notEnoughMedalsText"));
  EXPECT_TRUE(tappable(kShort));
  EXPECT_TRUE(tappable(kAd));
  ASSERT_TRUE(tap(kShort));
  EXPECT_FALSE(shown("notEnoughMedalsText"));
  EXPECT_EQ(wallet(), (Wallet{4, 9, 19}));
}

TEST_F(BallPassPanelTest, EachButtonActsOncePerShowing) {
  setWallet({0, 0, 60});
  offerPassAfterSave();
  // Keeps the button itself, because the first click closes the panel and a second lookup by name
  // could not be relied on to find it. Two clicks must charge once: 60 - 20 = 40, not 20.
  platform::Button* longPass = engine.ui().findTappable(kLong);
  ASSERT_NE(longPass, nullptr);
  longPass->click();
  longPass->click();
  EXPECT_EQ(wallet().bronze, 40);

  videoReady(VideoResult::Finished);
  offerPassAtKickOff();
  ASSERT_TRUE(tap(kAd));
  // The second tap still lands on a button, yet one video is shown and one gift granted. Bronze
  // stays at the 40 left from above, as the long pass won this way is free.
  ASSERT_TRUE(tap(kAd));
  watchVideo();
  EXPECT_EQ(recorder.count("ad", "show rewardedVideo"), 1);
  EXPECT_EQ(recorder.count("log", "grant benifits"), 1);
  EXPECT_EQ(wallet(), (Wallet{10, 0, 40}));
}

TEST_F(BallPassPanelTest, AWatchedVideoGivesAFreeLongPass) {
  for (Mode offeredIn : {Mode::StartRun, Mode::Defend}) {
    SCOPED_TRACE(toString(offeredIn));
    setWallet({0, 0, 25});
    videoReady(VideoResult::Finished);
    offerPass(offeredIn);
    ASSERT_TRUE(tap(kAd));
    EXPECT_EQ(timeScale(), 0) << "frozen for the video";
    watchVideo();
    EXPECT_EQ(wallet(), (Wallet{10, 0, 25}));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("ballPassPanel"));
    EXPECT_FALSE(shortPass());
    EXPECT_EQ(modes().playMode, offeredIn == Mode::StartRun ? Mode::StartRun : Mode::Run);
    ASSERT_TRUE(runUntilRun(4));
    expectRunFrom(40);
  }
}

TEST_F(BallPassPanelTest, AVideoThatIsNotWatchedKeepsTimeFrozenUntilAPassIsPicked) {
  for (VideoResult outcome : {VideoResult::Skipped, VideoResult::Failed}) {
    SCOPED_TRACE(int(outcome));
    setWallet({0, 0, 25});
    videoReady(outcome);
    offerPassAfterSave();
    ASSERT_TRUE(tap(kAd));
    watchVideo();
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(shown("ballPassPanel"));
    EXPECT_EQ(wallet(), (Wallet{0, 0, 25}));
    ASSERT_TRUE(tap(kShort));
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(modes().playMode, Mode::Run);
  }
}

TEST_F(BallPassPanelTest, NoVideoReadyLeavesTheTimeScaleAsItWas) {
  for (Mode offeredIn : {Mode::StartRun, Mode::Defend}) {
    SCOPED_TRACE(toString(offeredIn));
    offerPass(offeredIn);
    // Read after the offer and before the tap, so the check compares with the panel's own time
    // scale and not with normal speed.
    const float before = timeScale();
    ASSERT_TRUE(tap(kAd));
    EXPECT_TRUE(shown("adsFailedPanel"));
    EXPECT_EQ(timeScale(), before);
    ASSERT_TRUE(tap("NoticePanel.handleOkButton"));
    EXPECT_FALSE(shown("adsFailedPanel"));
    ASSERT_TRUE(tap(kShort));
  }
}

}  // namespace

namespace {

TEST_F(BallPassPanelTest, AVideoEndingWithoutThePanelUpStartsNoRun) {
  setWallet({0, 0, 0});
  setUpMode(modes(), Mode::Defend);  // the opponent's shot, no pass offered
  // Calls the grant directly, as if a video had ended with no offer open: the 10 medals arrive,
  // but neither the mode nor the pass choice may change.
  engine.findComponent<GiftManager>()->grantGifts();
  EXPECT_EQ(wallet(), (Wallet{10, 0, 0}));
  EXPECT_EQ(modes().playMode, Mode::Defend);
  EXPECT_TRUE(shortPass());

  // At the kick-off, once a short pass is picked, a late video leaves that choice alone.
  videoReady(VideoResult::Finished);
  offerPassAtKickOff();
  ASSERT_TRUE(tap(kAd));
  // The choice is made while the video is still pending. Its end then adds the second 10, making
  // 20, without turning the short pass into a long one or freezing time again.
  ASSERT_TRUE(tap(kShort));
  watchVideo();
  EXPECT_EQ(wallet(), (Wallet{20, 0, 0}));
  EXPECT_TRUE(shortPass());
  EXPECT_EQ(timeScale(), 1);
}

}  // namespace
