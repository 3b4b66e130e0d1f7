// The bot's finger on a real play screen: a tap reaches only a button a finger could press
// there and then (shown, not covered), a swipe is one gesture over frames in whole pixels that
// starts off every button and goes where it was meant to, within its stray.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "backends/headless/Finger.h"

namespace headless {
namespace {

namespace bindings = content::bindings;
using K = platform::PointerEvent;

class FingerTest : public ::testing::Test {
 protected:
  FingerTest() { session_.run(2); }
  // The recording's pointer lines since `from`.
  std::vector<std::string> touches(std::size_t from = 0) {
    std::vector<std::string> out;
    const std::string r = session_.recorder().text();
    std::size_t at = r.find('\n', from);
    while (at != std::string::npos && at + 1 < r.size()) {
      const std::size_t end = r.find('\n', at + 1);
      const std::string line = r.substr(at + 1, end - at - 1);
      if (line.rfind("press", 0) == 0 || line.rfind("move", 0) == 0 ||
          line.rfind("release", 0) == 0)
        out.push_back(line);
      at = end;
    }
    return out;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) finger_.deliver(), session_.step();
  }

  session::Session session_{[] {
    session::SessionOptions o = session::SessionOptions::seeded(7);
    o.recordInMemory = true;
    return o;
  }()};
  platform::Random rng_{11};
  Finger finger_{session_, rng_};
};

TEST_F(FingerTest, TapsOnlyAButtonAFingerCouldPressThere) {
  const auto play = bindings::FrontLevelManager::handlePlayButtonPressed;
  ASSERT_TRUE(finger_.canTap(play));
  ASSERT_TRUE(finger_.tap(play));
  EXPECT_FALSE(finger_.busy()) << "a tap is pressed and released at once";
  const std::vector<std::string> tap = touches();
  ASSERT_EQ(tap.size(), 2u);
  EXPECT_EQ(tap[0].substr(tap[0].find(' ')), tap[1].substr(tap[1].find(' ')))
      << "pressed and released at the same centre";
  // On the competitions' panel the front menu's buttons are gone: nothing is touched.
  session_.run(30);
  const std::size_t before = touches().size();
  EXPECT_FALSE(finger_.tap(play)) << "the front menu is gone";
  EXPECT_FALSE(finger_.tap(bindings::MatchStartPanel::startMatch)) << "not shown yet";
  EXPECT_EQ(touches().size(), before);
}

TEST_F(FingerTest, ACoveredButtonIsNotTapped) {
  ASSERT_TRUE(finger_.tap(bindings::FrontLevelManager::launchCountrySelector));
  session_.run(2);
  // The selector's popup lies over PLAY: a finger there would press the popup.
  EXPECT_FALSE(finger_.canTap(bindings::FrontLevelManager::handlePlayButtonPressed));
  EXPECT_FALSE(finger_.tap(bindings::FrontLevelManager::handlePlayButtonPressed));
  EXPECT_TRUE(finger_.canTap(bindings::FrontLevelManager::handleCSpressed(2)));
}

TEST_F(FingerTest, ASwipeIsOneGestureOverFramesInWholePixels) {
  struct Case {
    float degrees, stray;
  };
  for (const Case c : {Case{0, 0}, Case{90, 0}, Case{135, 14}, Case{270, 3}}) {
    const std::size_t from = session_.recorder().text().size() - 1;
    ASSERT_TRUE(finger_.swipe(c.degrees, c.stray));
    EXPECT_TRUE(finger_.busy());
    frames(6);
    EXPECT_FALSE(finger_.busy());
    const std::vector<std::string> g = touches(from);
    ASSERT_EQ(g.size(), 6u);  // press, four moves, release
    float x0 = 0, y0 = 0, x = 0, y = 0;
    for (std::size_t i = 0; i < g.size(); ++i) {
      char kind[16];
      ASSERT_EQ(std::sscanf(g[i].c_str(), "%15s %f %f", kind, &x, &y), 3) << g[i];
      EXPECT_EQ(std::string(kind), i == 0 ? "press" : i + 1 == g.size() ? "release" : "move");
      EXPECT_EQ(x, std::round(x));
      EXPECT_EQ(y, std::round(y));
      if (i == 0) {
        x0 = x, y0 = y;
        EXPECT_EQ(session_.engine().ui().buttonAt({x, y}), nullptr) << "started on a button";
      }
    }
    const float length = std::hypot(x - x0, y - y0);
    EXPECT_GE(length, 99);
    EXPECT_LE(length, 151);
    const float heading = std::atan2(y - y0, x - x0) * 180 / 3.14159265f;
    const float off = std::remainder(heading - c.degrees, 360.0f);
    EXPECT_LE(std::fabs(off), c.stray + 1) << c.degrees;
  }
}

}  // namespace
}  // namespace headless
