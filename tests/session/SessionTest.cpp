// The session's own part in recording: a gesture the frontend owns (the demo ad's buttons)
// still reaches the game but stays out of the recording; every other one is recorded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/Script.h"
#include "session/ScriptRunner.h"
#include "session/Session.h"
#include "session/StateDump.h"

namespace session {
namespace {

struct Owner : FrameObserver {
  platform::Vec2 owned{-1, -1};
  bool ownsPress(platform::Vec2 at) override { return at.x == owned.x && at.y == owned.y; }
};

TEST(Session, AGestureTheFrontendOwnsReachesTheGameButNotTheRecording) {
  const std::string path = (std::filesystem::path(testing::TempDir()) /
                            ("dragflick_session_" + std::to_string(::getpid()) + ".dfs"))
                               .string();
  Owner owner;
  {
    SessionOptions o;
    o.recordPath = path;
    Session s(o);
    ASSERT_TRUE(s.error().empty()) << s.error();
    s.setObserver(&owner);
    s.run(2);
    StateDump dump(s);
    const StateDump::TapTarget play = dump.tapTarget("FrontLevelManager.handlePlayButtonPressed");
    ASSERT_NE(play.button, nullptr) << play.reason;
    owner.owned = play.at;
    s.pointer({platform::PointerEvent::Press, play.at});
    s.pointer({platform::PointerEvent::Move, play.at + platform::Vec2{3, 2}});  // it goes on
    s.pointer({platform::PointerEvent::Release, play.at});
    s.step();
    EXPECT_TRUE(s.screen().panel("tournamentPanel")->activeInHierarchy())
        << "the owned tap still reached the game";
    s.pointer({platform::PointerEvent::Press, {5, 6}});
    s.pointer({platform::PointerEvent::Release, {5, 6}});
    s.step();
  }
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().find("press " + formatCoordinate(owner.owned.x)), std::string::npos)
      << text.str();
  EXPECT_EQ(text.str().find("move 1 1"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("frames 3\npress 5 6\nrelease 5 6\nframes 1\n"), std::string::npos)
      << text.str();
  std::filesystem::remove(path);
}

// The page records into memory and hands the script over while the game goes on: what it
// hands over replays to the log the session had written by then.
TEST(Session, AnInMemoryRecordingHandsOverAReplayMidSession) {
  std::ostringstream played;
  SessionOptions o;
  o.seed = 9;
  o.recordInMemory = true;
  o.eventLog = &played;
  std::string replay, logAtSave;
  {
    Session s(o);
    s.run(2);
    StateDump dump(s);
    const StateDump::TapTarget play = dump.tapTarget("FrontLevelManager.handlePlayButtonPressed");
    ASSERT_NE(play.button, nullptr) << play.reason;
    s.pointer({platform::PointerEvent::Press, play.at});
    s.pointer({platform::PointerEvent::Release, play.at});
    s.run(30);
    s.log()->flush();
    replay = s.recorder().text();
    logAtSave = played.str();
    s.run(5);  // the game goes on after the hand-over
  }
  EXPECT_NE(replay.find("seed 9\n"), std::string::npos) << replay;
  EXPECT_EQ(replay.substr(replay.size() - 10), "frames 30\n") << "the frames still counting";

  std::ostringstream replayed, err;
  SessionOptions headless;
  headless.eventLog = &replayed;
  ASSERT_EQ(runScriptText(replay, headless, err), kExitOk) << err.str();
  EXPECT_EQ(replayed.str(), logAtSave);
}

}  // namespace
}  // namespace session
