// Two play screens in one process: each finds its own managers, so playing one (the built-in
// player's taps and swipes) leaves the other exactly where it was.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "backends/headless/Autoplay.h"
#include "core/CentralModeManager.h"
#include "core/CrowdManager.h"
#include "match/MatchManager.h"
#include "player/PlayerManager.h"
#include "run/GroundManager.h"
#include "session/StateDump.h"

namespace {

using headless::Autoplay;
using headless::AutoplayOptions;
using Mode = CentralModeManager::PlayMode;

AutoplayOptions quiet(std::uint64_t seed) {
  AutoplayOptions o;
  o.seed = seed;
  o.replayOnBreach = false;
  return o;
}

template <class T>
bool onEngine(const platform::Engine& e) {
  const T* t = T::Instance(e);
  return t && &t->engine() == &e;
}

TEST(TwoScreens, PlayingOneLeavesTheOtherWhereItWas) {
  Autoplay played(quiet(5)), idle(quiet(6));
  std::string error;
  ASSERT_TRUE(played.start(error)) << error;
  ASSERT_TRUE(idle.start(error)) << error;  // built last, as the one that used to take over
  const platform::Engine& mine = played.session().engine();
  const platform::Engine& other = idle.session().engine();
  const std::string before = session::StateDump(idle.session()).dump().dump();
  const Mode otherMode = CentralModeManager::Instance(other)->playMode;
  const std::uint64_t otherFrame = other.frame();

  std::set<Mode> seen;
  for (int i = 0; i < 900 && played.step(); ++i)
    seen.insert(CentralModeManager::Instance(mine)->playMode);
  EXPECT_TRUE(seen.count(Mode::Run)) << "the played screen got into its dribble";
  EXPECT_GE(seen.size(), 3u);

  EXPECT_EQ(CentralModeManager::Instance(other)->playMode, otherMode);
  EXPECT_EQ(other.frame(), otherFrame);
  EXPECT_EQ(session::StateDump(idle.session()).dump().dump(), before);
  for (const platform::Engine* e : {&mine, &other}) {
    EXPECT_TRUE(onEngine<CentralModeManager>(*e));
    EXPECT_TRUE(onEngine<CrowdManager>(*e));
    EXPECT_TRUE(onEngine<MatchManager>(*e));
    EXPECT_TRUE(onEngine<PlayerManager>(*e));
    EXPECT_TRUE(onEngine<GroundManager>(*e));
  }
}

}  // namespace
