// A session with the demo ads replays headless: the recording holds what the ad network
// did (what was ready, how each ad ended, in game frames) and leaves out the taps on the
// ad's own buttons, so the local ad network plays the same part and the event log is the
// same, line for line. The script is the window test's, run here without a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "backends/interactive/DemoAds.h"
#include "session/ScriptRunner.h"

namespace interactive {
namespace {

// What the window does with a script and --demo-ads, minus the drawing.
class DemoAdsDisplay : public session::ScriptDisplay {
 public:
  void screenBuilt(session::Session& s) override {
    engine_ = &s.engine();
    ads_ = DemoAds::install(s, true);
  }
  void frameDone(session::Session&) override { ads_->frameDone(); }
  bool ownsPress(platform::Vec2 at) override {
    return ads_->showing() && ads_->ownsButtonAt(*engine_, at);
  }
  bool showsDemoAds() const override { return true; }
  bool screenshot(const std::string&, std::string&) override { return true; }

 private:
  platform::Engine* engine_ = nullptr;
  DemoAds* ads_ = nullptr;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DemoAdsReplay, ASessionWithEveryKindOfAdReplaysHeadlessToTheSameLog) {
  const std::filesystem::path script =
      std::filesystem::path(__FILE__).parent_path() / "demo_ads.dfs";
  const std::string record = (std::filesystem::path(testing::TempDir()) /
                              ("dragflick_demo_ads_" + std::to_string(::getpid()) + ".dfs"))
                                 .string();
  DemoAdsDisplay display;
  std::ostringstream played, err;
  session::SessionOptions o;
  o.seed = 7;
  o.recordPath = record;
  o.eventLog = &played;
  ASSERT_EQ(session::runScriptFile(script.string(), o, err, &display), session::kExitOk)
      << err.str()
      << played.str().substr(played.str().size() > 3000 ? played.str().size() - 3000 : 0);
  const std::string recording = readFile(record);
  for (const char* line : {"ads outcome held\n", "ads rewarded ready\n", "ads end finished\n",
                           "ads end skipped\n", "ads interstitial none\n"})
    EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;
  for (const char* ad : {"show rewardedVideo", "finished rewardedVideo", "show interstitial",
                         "show video", "skipped video"})
    EXPECT_NE(played.str().find(std::string("\"value\":\"") + ad + "\""), std::string::npos) << ad;

  std::ostringstream replayed, replayErr;
  session::SessionOptions headless;
  headless.eventLog = &replayed;
  ASSERT_EQ(session::runScriptText(recording, headless, replayErr), session::kExitOk)
      << replayErr.str();
  EXPECT_EQ(replayed.str(), played.str());
  if (!HasFailure()) std::filesystem::remove(record);
}

}  // namespace
}  // namespace interactive
