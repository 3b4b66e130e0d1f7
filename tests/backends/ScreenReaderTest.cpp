// What the bot reads on a real play screen: the screen that is up, topmost first, along the
// way into a friendly's dribble, and there the lanes, the player's lane and the defenders
// coming, each read where it will overlap the player.
#include <gtest/gtest.h>

#include "backends/headless/Finger.h"
#include "backends/headless/ScreenReader.h"
#include "goalkeeping/GoalManager.h"

namespace headless {
namespace {

namespace bindings = content::bindings;

class ScreenReaderTest : public ::testing::Test {
 protected:
  ScreenReaderTest() {
    session_.build();
    seen_.attach();
    session_.run(2);
  }
  // Taps `label` once it can be, then runs until the screen reads `next`.
  void tapInto(content::Binding label, Situation next) {
    for (int i = 0; i < 300 && !finger_.tap(label); ++i) session_.step();
    for (int i = 0; i < 600 && seen_.situation() != next; ++i) finger_.deliver(), session_.step();
    ASSERT_EQ(seen_.situation(), next) << label.text();
  }

  session::Session session_{session::SessionOptions::seeded(7)};
  platform::Random rng_{3};
  Finger finger_{session_, rng_};
  ScreenReader seen_{session_};
};

TEST_F(ScreenReaderTest, ReadsTheScreenThatIsUpOnTheWayIntoAFriendly) {
  EXPECT_EQ(seen_.situation(), Situation::FrontMenu);
  tapInto(bindings::FrontLevelManager::launchCountrySelector, Situation::CountrySelector);
  tapInto(bindings::FrontLevelManager::handleCSpressed(2), Situation::FrontMenu);
  tapInto(bindings::FrontLevelManager::handlePlayButtonPressed, Situation::Tournaments);
  tapInto(bindings::TournamentManager::startTournament(0), Situation::MatchStart);
  tapInto(bindings::MatchStartPanel::startMatch, Situation::Dribble);
  tapInto(bindings::PausePanel::pauseButtonPressed, Situation::Paused);
  tapInto(bindings::PausePanel::resumeButtonPressed, Situation::Dribble);
}

TEST_F(ScreenReaderTest, ReadsThePitchInTheDribble) {
  tapInto(bindings::FrontLevelManager::handlePlayButtonPressed, Situation::Tournaments);
  tapInto(bindings::TournamentManager::startTournament(0), Situation::MatchStart);
  tapInto(bindings::MatchStartPanel::startMatch, Situation::Dribble);
  const auto& lanes = seen_.laneX();
  EXPECT_LT(lanes[0], lanes[1]);
  EXPECT_LT(lanes[1], lanes[2]);
  EXPECT_EQ(seen_.playerLane(), 1) << "the player starts in the centre";
  EXPECT_EQ(seen_.laneNearest(lanes[0] + 0.1f), 0);
  EXPECT_FALSE(seen_.rigMoving());
  // Defenders come (the first after a while): each read as overlapping the player's depth
  // from now or later, for a while.
  std::array<Threat, 16> out{};
  bool sawOne = false;
  for (int i = 0; i < 6000 && !sawOne && seen_.situation() == Situation::Dribble; ++i) {
    session_.step();
    for (const Threat& t : seen_.threats(out)) {
      sawOne = true;
      EXPECT_GE(t.k1, 0);
      EXPECT_GT(t.k2, t.k1);
      EXPECT_GT(t.reach, 0);
    }
  }
  EXPECT_TRUE(sawOne);
}

TEST_F(ScreenReaderTest, EachAimingPointIsTheDiveThatCoversIt) {
  using Dir = TouchInputManager::Direction;
  const GoalManager& g = *GoalManager::Instance(session_.engine());
  const std::pair<platform::GameObject*, Dir> points[] = {
      {g.rightBottom, Dir::Right}, {g.leftBottom, Dir::Left},   {g.up, Dir::Top},
      {g.bottom, Dir::Bottom},     {g.rightTop, Dir::RightTop}, {g.leftTop, Dir::LeftTop}};
  for (const auto& [point, dir] : points) EXPECT_EQ(seen_.diveFor(point->position()), dir);
  EXPECT_EQ(seen_.diveFor({100, 100, 100}), Dir::Bottom) << "nowhere near: the middle, low";
}

}  // namespace
}  // namespace headless
