/*
 * Runs the engine's sound, ad, analytics, link, log and preference services against a fresh Engine
 * in each test. The fixture subscribes an EventLog before the test body starts, so what a service
 * reports arrives there as key=value text, and the tests compare those lists by event type. Video
 * outcomes also reach a Listener, which lets a test set both channels side by side. Time advances
 * through e.step(), 60 frames to the second, so durations are checked by counting frames.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestSupport.h"

using namespace platform;
using testing_support::EventLog;

namespace {
struct ServicesTest : testing::Test {
  Engine e;
  EventLog log;
  ServicesTest() { e.subscribe(&log); }
};

struct Listener : VideoAdListener {
  std::vector<std::string> heard;
  void onVideoStart(std::string_view p) override { heard.push_back("start " + std::string(p)); }
  void onVideoFinish(std::string_view p, VideoResult r) override {
    heard.push_back(std::string(r == VideoResult::Finished  ? "finished "
                                : r == VideoResult::Skipped ? "skipped "
                                                            : "failed ") +
                    std::string(p));
  }
};
}  // namespace

TEST_F(ServicesTest, AudioPlayersReportSoundsAndPlayByRealTime) {
  AudioClip whistle{"whistleSound", 0.5f}, pick{"pickUpSound", 0.2f};
  auto* p = e.createObject("sound")->addComponent<AudioPlayer>();
  p->playerName = "fourth";
  p->clip = &whistle;
  p->play();
  // A one-shot reports its own clip under the same player name but must leave p->clip alone.
  p->playOneShot(&pick);
  EXPECT_EQ(log.of("sound"), (std::vector<std::string>{"player=fourth clip=whistleSound",
                                                       "player=fourth clip=pickUpSound"}));
  EXPECT_EQ(p->clip, &whistle);
  e.clock().setTimeScale(0);  // a frozen game does not stop the sound's clock
  testing_support::run(e, 15);
  p->pause();
  testing_support::run(e, 120);
  EXPECT_FALSE(p->isPlaying());
  p->unPause();
  EXPECT_TRUE(p->isPlaying()) << "resumes where it paused";
  // The 120 paused frames must not count as played time. With the 15 before the pause this makes
  // 31 frames, one more than the 30 that the 0.5 s clip lasts.
  testing_support::run(e, 16);
  EXPECT_FALSE(p->isPlaying());
  p->loop = true;
  p->play();
  // 100 frames are about 1.67 s, more than three lengths of the clip, so it takes looping to keep
  // it playing.
  testing_support::run(e, 100);
  EXPECT_TRUE(p->isPlaying());
  p->stop();
  EXPECT_FALSE(p->isPlaying());
  p->clip = nullptr;
  p->play();  // absorbed with a warning
  EXPECT_EQ(log.of("log").size(), 1u);
}

TEST_F(ServicesTest, LocalAdNetworkEndsVideosAfterHalfASecondOfRealTime) {
  Listener l;
  LocalAdNetwork& ads = e.localAds();
  ads.setListener(&l);
  ads.initialize("1234567", true);
  // initialize makes no video ready; the flags on the local network decide that, separately for
  // the two names.
  EXPECT_FALSE(ads.isReady("rewardedVideo"));
  ads.rewardedReady = true;
  EXPECT_TRUE(ads.isReady("rewardedVideo"));
  EXPECT_FALSE(ads.isReady("video"));
  e.clock().setTimeScale(0);
  ads.nextOutcome = VideoResult::Skipped;
  e.videoAds().show("rewardedVideo");
  // Half a second is 30 frames: after 29 the ad is still up, and the next step ends it even with
  // the time scale at 0.
  testing_support::run(e, 29);
  EXPECT_TRUE(ads.showing());
  e.step();
  EXPECT_FALSE(ads.showing());
  e.videoAds().show("video");  // not ready: it fails
  testing_support::run(e, 30);
  e.interstitialAds().show();
  EXPECT_EQ(log.of("ad"),
            (std::vector<std::string>{"value=show rewardedVideo", "value=skipped rewardedVideo",
                                      "value=show video", "value=failed video",
                                      "value=show interstitial"}));
  // A video that fails is still announced as started, while the interstitial reaches the event log
  // but not this listener.
  EXPECT_EQ(l.heard, (std::vector<std::string>{"start rewardedVideo", "skipped rewardedVideo",
                                               "start video", "failed video"}));
}

TEST_F(ServicesTest, AHeldAdStaysUntilItsEndAndHidesWhatIsReady) {
  Listener l;
  LocalAdNetwork& ads = e.localAds();
  ads.setListener(&l);
  ads.held = true;
  ads.rewardedReady = ads.skippableReady = ads.interstitialReady = true;
  EXPECT_FALSE(ads.end(VideoResult::Finished)) << "nothing on screen to end";

  e.videoAds().show("rewardedVideo");
  testing_support::run(e, 600);  // no time limit while held
  ASSERT_TRUE(ads.showing());
  EXPECT_FALSE(ads.isReady("video"));
  EXPECT_FALSE(ads.isLoaded()) << "nothing is ready while an ad is on screen";
  ASSERT_TRUE(ads.end(VideoResult::Skipped));
  EXPECT_TRUE(ads.showing()) << "the end comes with the next frame";
  EXPECT_EQ(log.of("ad").size(), 1u);
  e.step();
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(log.of("ad").size(), 2u);
  // Showing an ad does not use up the ready flags, so both kinds are available again without
  // setting them anew.
  EXPECT_TRUE(ads.isReady("rewardedVideo") && ads.isLoaded());

  e.interstitialAds().show();
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ads.isLoaded());
  ads.end(VideoResult::Finished);
  e.step();
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(log.of("ad"),
            (std::vector<std::string>{"value=show rewardedVideo", "value=skipped rewardedVideo",
                                      "value=show interstitial"}))
      << "an interstitial reports nothing when it closes";
  EXPECT_EQ(l.heard, (std::vector<std::string>{"start rewardedVideo", "skipped rewardedVideo"}));
}

TEST_F(ServicesTest, AnalyticsLinkAndLogReportEvents) {
  std::string file = testing::TempDir() + "/dragflick-events.jsonl";
  // The check below reads the first line of the file, so a leftover from an earlier run has to go
  // first.
  std::remove(file.c_str());
  e.localAnalytics().filePath = file;
  e.analytics().customEvent("World \"Cup\"");
  e.linkOpener().open("market://details?id=x; rm -rf /");
  e.log().warning("careful");
  EXPECT_EQ(log.of("analytics"), (std::vector<std::string>{"name=World \"Cup\""}));
  EXPECT_EQ(log.of("log"),
            (std::vector<std::string>{"level=info text=market://details?id=x; rm -rf /",
                                      "level=warning text=careful"}));
  std::ifstream in(file);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // Without the C++ escapes the text is "name":"World \"Cup\"": the file holds the inner quotes
  // escaped as JSON needs, while the event above carries them plain.
  EXPECT_NE(line.find("\"name\":\"World \\\"Cup\\\"\""), std::string::npos) << line;
  EXPECT_NE(line.find("\"time\":\"20"), std::string::npos) << line;
  std::remove(file.c_str());
}

TEST_F(ServicesTest, EnginePreferencesReportEveryWrite) {
  e.prefs().setInt("gold", 3);
  // Writing the value already stored still counts as a write and gives a second event.
  e.prefs().setInt("gold", 3);
  EXPECT_EQ(e.prefs().getInt("gold"), 3);
  EXPECT_TRUE(e.prefs().hasKey("gold"));
  EXPECT_EQ(e.prefs().getInt("silver", 7), 7);
  EXPECT_EQ(log.of("pref"), (std::vector<std::string>{"key=gold value=3", "key=gold value=3"}));
  // The store is filled before the engine takes ownership; after the move it is reached through
  // the engine.
  auto store = std::make_unique<MemoryPreferenceStore>();
  store->setInt("bronze", 2);
  e.setPreferences(std::move(store));
  EXPECT_EQ(e.prefs().getInt("bronze"), 2);
  e.prefs().setInt("bronze", 4);
  EXPECT_EQ(log.of("pref").back(), "key=bronze value=4");
  EXPECT_EQ(e.preferenceStorage().getInt("bronze"), 4);
}
