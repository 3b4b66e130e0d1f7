// The frame loop of the window and the page, without either: real frame times into steps,
// the key table as both platforms name their keys, and what looking away does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "backends/interactive/FrameLoop.h"
#include "core/CentralModeManager.h"
#include "session/StateDump.h"
#include "support/Modes.h"

namespace interactive {
namespace {

using K = platform::PointerEvent;

// A back end that presents nothing: it follows each session as the window and the page do.
struct Backend : ChallengeFlow::Frontend, FrameLoop::Frontend, session::FrameObserver {
  platform::MemoryPreferenceStore history;
  ChallengeFlow flow{*this, history, 20270104};
  FrameLoop loop{*this, &flow};
  std::vector<KeyAction> deviceKeys;
  bool hasFullScreen = true;

  session::SessionOptions playerOptions() override {
    session::SessionOptions o;
    o.seed = 7;
    o.recordInMemory = true;
    return o;
  }
  void adopt(session::Session& s, Role) override {
    loop.adopt();
    s.setObserver(this);
  }
  void share(const std::string&, const std::string&) override {}
  std::string site() override { return "https://example.org/"; }
  bool deviceKey(KeyAction a) override {
    deviceKeys.push_back(a);
    return a != KeyAction::FullScreen || hasFullScreen;
  }
  void screenBuilt(session::Session& s) override { loop.screenBuilt(s, false, true); }
  void frameDone(session::Session&) override { loop.frameDone(); }

  Backend() { flow.startPlayer(); }

  std::uint64_t frames() { return flow.session().engine().frame(); }
  std::string field(const char* name) {
    const session::Json state = session::StateDump(flow.session()).dump();
    const session::Json* f = state.find(name);
    return f ? (f->kind() == session::Json::Kind::String ? f->asString() : f->dump()) : "";
  }
  // Real time at 60 frames a second from `now`, until `done` or `frames` frames.
  template <class Done>
  bool play(Done done, int frames = 60 * 60) {
    for (int i = 0; i < frames && !done(); ++i) loop.frame(now += FramePacer::kStep * 1.001);
    return done();
  }
  void press(const char* key) {
    loop.key(key, false, false);
    play([] { return false; }, 2);
  }
  // Into the dribble of a friendly by keys, as a player at a keyboard gets there.
  void toTheDribble() {
    loop.frame(now);
    press("Enter"), press("Return");  // PLAY, then the friendly
    play([] { return false; }, 60);   // the panel's buttons come on after its entrance
    press("Enter");                   // Start Match
    ASSERT_TRUE(play([&] { return field("mode") == "Run"; }));
  }
  double now = 100;
};

TEST(FrameLoop, RealFrameTimesBecomeWholeStepsWithCatchUpCapped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<double> gaps;  // seconds between frames after the first
    std::vector<int> steps;    // what each frame ran, the first included
  };
  // A frame a little longer than a step, as a real 60 Hz screen's are to a step's float.
  const double f = FramePacer::kStep * 1.001;
  const Case cases[] = {
      {"60 Hz: a step a frame", {f, f, f}, {1, 1, 1, 1}},
      {"120 Hz: every other frame draws", {f / 2, f / 2, f / 2, f / 2}, {1, 0, 1, 0, 1}},
      {"a dropped frame is made up", {2 * f, f}, {1, 2, 1}},
      {"a ten-second hitch runs a few steps only", {10}, {1, 5}},
      {"a clock that goes back runs none", {-5, f}, {1, 0, 1}},
      {"a time that is no number runs none and breaks nothing", {nan, f}, {1, 0, 1}},
  };
  for (const Case& c : cases) {
    Backend b;
    std::vector<int> ran{b.loop.frame(b.now)};
    for (double gap : c.gaps) {
      const std::uint64_t before = b.frames();
      const int n = b.loop.frame(std::isnan(gap) ? gap : (b.now += gap));
      EXPECT_EQ(b.frames() - before, std::uint64_t(n)) << c.what;
      ran.push_back(n);
    }
    EXPECT_EQ(ran, c.steps) << c.what;
  }
  // Time spent away is not caught up on at all.
  Backend b;
  b.loop.frame(b.now);
  b.loop.restartClock();
  EXPECT_EQ(b.loop.frame(b.now += 0.09), 0);
  EXPECT_EQ(b.loop.frame(b.now += FramePacer::kStep * 1.001), 1);
}

// Both platforms' names for a key do the same, through the same table: a swipe reaches the
// session on the grid a challenge link holds touches on, as a finger's does.
TEST(FrameLoop, EachKeyDoesTheSameByEitherPlatformsName) {
  std::vector<std::string> recordings;
  for (const char* key : {"KeyQ", "Q"}) {
    Backend b;
    b.toTheDribble();
    b.press(key);
    b.play([] { return false; }, 30);
    recordings.push_back(b.flow.session().recorder().text());
  }
  EXPECT_EQ(recordings[0], recordings[1]);
  // The swipe up and to the left is on the grid, not at its exact diagonal.
  const std::string& r = recordings[0];
  EXPECT_EQ(r.find("345.858"), std::string::npos) << r.substr(r.size() - 300);
  EXPECT_NE(r.find("move 345.875"), std::string::npos) << r.substr(r.size() - 300);

  for (const char* left : {"ArrowLeft", "Left", "KeyA", "A"}) {
    Backend b;
    b.toTheDribble();
    b.press(left);
    b.play([] { return false; }, 40);
    EXPECT_EQ(b.field("playerLane"), "left") << left;
  }
}

TEST(FrameLoop, DeviceKeysGoToTheBackEndAndRepeatsDoNothing) {
  Backend b;
  b.loop.frame(b.now);
  EXPECT_TRUE(b.loop.key("KeyM", false, false));
  EXPECT_TRUE(b.loop.key("M", false, false));
  b.hasFullScreen = false;  // the page: F11 stays the browser's
  EXPECT_FALSE(b.loop.key("F11", false, false));
  EXPECT_EQ(b.deviceKeys,
            (std::vector<KeyAction>{KeyAction::Sound, KeyAction::Sound, KeyAction::FullScreen}));
  EXPECT_FALSE(b.loop.key("KeyZ", false, false)) << "a key the game does not use";
  // Held Enter taps once: its repeats are taken (kept from the browser) and do nothing.
  ASSERT_EQ(b.field("mode"), "Start");
  EXPECT_TRUE(b.loop.key("Enter", false, false));
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(b.loop.key("Enter", false, true));
  b.play([] { return false; }, 2);
  const std::string r = b.flow.session().recorder().text();
  EXPECT_EQ(r.find("press"), r.rfind("press")) << r;
  EXPECT_FALSE(b.loop.key("KeyM", false, true)) << "a device key's repeat stays the platform's";
}

// Looking away with a finger down lets it go, so the pause's tap is not stuck behind it, and
// the rest of that gesture reaches nothing.
TEST(FrameLoop, LookingAwayMidDragPausesTheDribble) {
  Backend b;
  b.toTheDribble();
  b.loop.pointer(K::Press, {360, 500});
  b.loop.pointer(K::Move, {362, 500});
  b.play([] { return false; }, 2);
  b.loop.lookAway();
  b.play([] { return false; }, 2);
  EXPECT_EQ(b.field("timeScale"), "0");
  const std::string paused = b.flow.session().recorder().text();
  b.loop.pointer(K::Move, {240, 500});
  b.loop.pointer(K::Release, {240, 500});
  b.play([] { return false; }, 2);
  EXPECT_EQ(b.flow.session().recorder().text().find("move 240"), std::string::npos);
  EXPECT_EQ(b.field("timeScale"), "0");
}

// Where nothing pauses (a shot clock), the game holds: frames step nothing until a tap, and
// that tap reaches nothing.
TEST(FrameLoop, AShotClockLookedAwayFromHoldsUntilATap) {
  Backend b;
  b.loop.frame(b.now);
  setUpMode(*CentralModeManager::Instance(b.flow.session().engine()),
            CentralModeManager::PlayMode::Goal);
  b.loop.lookAway();
  const std::uint64_t at = b.frames();
  b.play([] { return false; }, 30);
  EXPECT_EQ(b.frames(), at);
  std::vector<OverlayQuad> overlay;
  const std::string before = b.flow.session().recorder().text();
  b.loop.pointer(K::Press, {360, 640});
  b.loop.pointer(K::Release, {360, 640});
  b.play([] { return false; }, 30);
  EXPECT_EQ(b.frames(), at + 30);
  EXPECT_EQ(b.flow.session().recorder().text().find("press", before.size()), std::string::npos);
}

}  // namespace
}  // namespace interactive
