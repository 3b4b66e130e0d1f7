/*
 * Plays the round-fail panel on the real play screen, from the tackle that opens it to the choice
 * that leaves it. A test puts medals in the wallet and, where needed, a video outcome in the local
 * ad network, then calls tackle(), taps buttons by their bindings and checks mode, time scale,
 * wallet and recorded events. The choices are a paid dribble, a free switch to defending and a
 * rewarded video. Taps act at once, but a video needs engine steps to end.
 */
#include "ads/RoundFailUI.h"

#include <climits>

#include "AdsFixture.h"
#include "run/EnemyManager.h"

namespace {

using platform::VideoResult;

// These must match the bindings on the screen's buttons to the letter, uneven capitals included,
// or tap() finds nothing.
constexpr const char* kDribble = "RoundFailUI.onDribbleButtonClicked";
constexpr const char* kDefend = "RoundFailUI.OnDefendButtonClicked";
constexpr const char* kAd = "RoundFailUI.handleAdButton";

class RoundFailUITest : public AdsFixture {};

// One price is taken, tried in the order 20 bronze, 10 silver, 5 gold. In the second row 19 bronze
// is one short, so silver pays and 12 becomes 2; in the third 9 silver is also short, so all 5
// gold go.
TEST_F(RoundFailUITest, DribblingOnTakesTheMedalThePriceLineNames) {
  struct Case {
    Wallet before;
    const char* price;
    Wallet after;
  };
  const Case cases[] = {
      {{0, 12, 25}, "PAY 20 BRONZE", {0, 12, 5}},  // bronze first, silver left alone
      {{7, 12, 19}, "PAY 10 SILVER", {7, 2, 19}},
      {{5, 9, 19}, "PAY 5 GOLD", {0, 9, 19}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.before);
    setWallet(c.before);
    // Without this the whistle of the row before would be counted again.
    recorder.events.clear();
    tackle();
    ASSERT_TRUE(shown("roundFailPanel"));
    EXPECT_EQ(recorder.count("sound", "whistleSound"), 1);
    EXPECT_FALSE(shown("notEnoughMedalsText"));
    EXPECT_EQ(price("roundFailPanel"), c.price);
    EXPECT_EQ(timeScale(), 0);

    ASSERT_TRUE(tap(kDribble));
    EXPECT_EQ(modes().playMode, Mode::resumeRun);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("roundFailPanel"));
    EXPECT_EQ(wallet(), c.after);
  }
}

TEST_F(RoundFailUITest, AWalletJustShortOfEveryPriceOffersOnlyTheFreeChoices) {
  // Each count is one below its price: 4 of 5 gold, 9 of 10 silver, 19 of 20 bronze. The medals
  // cannot be combined.
  setWallet({4, 9, 19});
  tackle();
  EXPECT_FALSE(tappable(kDribble));
  EXPECT_TRUE(shown("notEnoughMedalsText"));
  EXPECT_EQ(price("roundFailPanel"), "PAY 20 BRONZE, 10 SILVER OR 5 GOLD");
  EXPECT_TRUE(tappable(kDefend));
  EXPECT_TRUE(tappable(kAd));

  ASSERT_TRUE(tap(kDefend));
  EXPECT_EQ(modes().playMode, Mode::startEnemyRun);
  EXPECT_EQ(timeScale(), 1);
  // Giving up the attack must leave no enemy spawn scheduled.
  EXPECT_FALSE(engine.findComponent<EnemyManager>()->isInvoking("SpawnEnemy"));
  EXPECT_FALSE(shown("notEnoughMedalsText")) << "the notice went with its panel";
  EXPECT_EQ(wallet(), (Wallet{4, 9, 19}));
}

TEST_F(RoundFailUITest, EachButtonActsOncePerShowing) {
  setWallet({0, 0, 60});
  tackle();
  // The pointer is kept because the first click hides the panel, after which a lookup by binding
  // would no longer find the button for the second click.
  platform::Button* dribble = engine.ui().findTappable(kDribble);
  ASSERT_NE(dribble, nullptr);
  dribble->click();
  dribble->click();
  EXPECT_EQ(wallet().bronze, 40) << "one payment for a double tap";

  // A new showing clears the latch.
  tackle();
  ASSERT_TRUE(tap(kDribble));
  EXPECT_EQ(wallet().bronze, 20);

  // The video button: two taps ask for one video and grant once.
  videoReady(VideoResult::Finished);
  tackle();
  ASSERT_TRUE(tap(kAd));
  // The button still accepts the tap, so it is the latch and not a disabled button that prevents a
  // second video.
  ASSERT_TRUE(tap(kAd));
  watchVideo();
  EXPECT_EQ(recorder.count("ad", "show rewardedVideo"), 1);
  EXPECT_EQ(recorder.count("log", "grant benifits"), 1);
  // Ten gold for the one video; the 20 bronze left by the two paid dribbles are untouched.
  EXPECT_EQ(wallet(), (Wallet{10, 0, 20}));
}

TEST_F(RoundFailUITest, RewardedVideoOutcomes) {
  struct Case {
    VideoResult outcome;
    bool granted;
  };
  const Case cases[] = {
      {VideoResult::Finished, true},
      {VideoResult::Skipped, false},
      {VideoResult::Failed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.outcome));
    // 25 bronze would cover the dribble price of 20, so an unchanged count later proves that the
    // video replaced the payment.
    setWallet({0, 0, 25});
    videoReady(c.outcome);
    recorder.events.clear();
    tackle();
    ASSERT_TRUE(tap(kAd));
    EXPECT_EQ(recorder.count("ad", "show rewardedVideo"), 1);
    EXPECT_EQ(modes().playMode, Mode::collison) << "frozen while the video plays";
    EXPECT_EQ(timeScale(), 0);
    // The video is timed in real time, so it ends although game time stands still at scale 0.
    watchVideo();
    if (c.granted) {
      EXPECT_EQ(modes().playMode, Mode::resumeRun);
      EXPECT_EQ(timeScale(), 1);
      EXPECT_EQ(wallet(), (Wallet{10, 0, 25})) << "ten gold, and no medal taken";
      EXPECT_EQ(recorder.count("sound", "pickUpSound"), 1);
      EXPECT_EQ(recorder.count("log", "grant benifits"), 1);
    } else {
      EXPECT_EQ(modes().playMode, Mode::collison);
      EXPECT_EQ(timeScale(), 0);
      EXPECT_TRUE(shown("roundFailPanel"));
      EXPECT_FALSE(shown("adsFailedPanel")) << "a video that ran shows no notice";
      EXPECT_EQ(wallet(), (Wallet{0, 0, 25}));
      EXPECT_EQ(recorder.count("log", "grant benifits"), 0);
      ASSERT_TRUE(tap(kAd));  // latched until the panel shows again
      EXPECT_EQ(recorder.count("ad", "show rewardedVideo"), 1);
      // Defending is used because the video button is spent for this showing.
      ASSERT_TRUE(tap(kDefend));  // leave the panel for the next case
    }
  }
}

TEST_F(RoundFailUITest, NoVideoReadyShowsANoticeThePlayerCanClose) {
  // No video was made ready, so the tap below can do no more than bring up the notice.
  tackle();
  ASSERT_TRUE(tap(kAd));
  EXPECT_TRUE(shown("adsFailedPanel"));
  EXPECT_EQ(recorder.count("ad", "show rewardedVideo"), 0);
  EXPECT_EQ(timeScale(), 0);
  ASSERT_TRUE(tap("NoticePanel.handleOkButton"));
  EXPECT_FALSE(shown("adsFailedPanel"));
  EXPECT_TRUE(shown("roundFailPanel"));
  EXPECT_EQ(modes().playMode, Mode::collison);

  // A notice left open does not come back with the next tackle.
  ASSERT_TRUE(tap(kDefend));
  // The new showing also clears the video button's latch, so the next tap can open the notice
  // again.
  tackle();
  ASSERT_TRUE(tap(kAd));
  ASSERT_TRUE(tap(kDefend));
  tackle();
  EXPECT_FALSE(shown("adsFailedPanel"));
}

TEST_F(RoundFailUITest, AVideoEndingAfterTheChoiceOnlyAddsTheGold) {
  setWallet({0, 0, 0});
  videoReady(VideoResult::Finished);
  tackle();
  ASSERT_TRUE(tap(kAd));
  // The order matters: the panel is already left when the reward arrives, so the gold is paid but
  // the mode must not jump back to the dribble.
  ASSERT_TRUE(tap(kDefend));  // before the video ends
  watchVideo();
  EXPECT_EQ(recorder.count("log", "grant benifits"), 1);
  EXPECT_EQ(wallet(), (Wallet{10, 0, 0}));
  EXPECT_NE(modes().playMode, Mode::resumeRun) << "the attack was given up; no resume";
}

// A corrupt store with a count near the top of int: the reward stops there, never wraps.
TEST_F(RoundFailUITest, ARewardOnAWalletNearTheTopDoesNotWrap) {
  // Three below the limit, so the reward of ten would pass it by seven; the count must stop at
  // INT_MAX and the dribble must still resume.
  setWallet({INT_MAX - 3, 0, 0});
  videoReady(VideoResult::Finished);
  tackle();
  ASSERT_TRUE(tap(kAd));
  watchVideo();
  EXPECT_EQ(wallet(), (Wallet{INT_MAX, 0, 0}));
  EXPECT_EQ(modes().playMode, Mode::resumeRun);
}

}  // namespace
