// The balance tally from the game's events alone: a match from its kick-off to its victory
// cheer with its dribbles, tackles, golden rounds and the medals picked up while dribbling; a
// match left for the menu is not counted, nor medals paid or earned on a panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/BalanceTally.h"
#include "core/CentralModeManager.h"
#include "core/PreferenceKeys.h"
#include "session/Session.h"

namespace headless {
namespace {

using Mode = CentralModeManager::PlayMode;

class BalanceTallyTest : public ::testing::Test {
 protected:
  BalanceTallyTest() { session_.build(); }
  // The game's mode as the broadcast says it, and the event the tally hears of it.
  void mode(Mode m) {
    CentralModeManager::Instance(session_.engine())->playMode = m;
    tally_.onEvent({"mode", platform::EventField::str("mode", toString(m)), {}});
  }
  void medals(std::string_view key, int value) {
    tally_.onEvent(
        {"pref", platform::EventField::str("key", key), platform::EventField::num("value", value)});
  }

  session::Session session_{session::SessionOptions::seeded(7)};
  BalanceTally tally_{session_.engine()};
};

TEST_F(BalanceTallyTest, AMatchFromKickOffToItsCheer) {
  mode(Mode::StartRun);
  mode(Mode::Run);
  medals(PreferenceKeys::gold, 2);  // picked up while dribbling
  mode(Mode::collison);
  mode(Mode::Goal);
  medals(PreferenceKeys::bronze, 50);  // paid at the shot: not a pickup
  mode(Mode::StartRun);                // the next round's kick-off: the same match
  mode(Mode::Run);
  medals(PreferenceKeys::gold, 1);  // spent: no pickup
  medals(PreferenceKeys::silver, 1);
  mode(Mode::VictoryCheer);
  ASSERT_EQ(tally_.records().size(), 1u);
  const MatchRecord& r = tally_.records()[0];
  EXPECT_EQ(r.runs, 2);
  EXPECT_EQ(r.tackles, 1);
  EXPECT_EQ(r.medals, 3);
  EXPECT_FALSE(r.retry);
  mode(Mode::VictoryCheer);  // the cheer heard again ends nothing more
  EXPECT_EQ(tally_.records().size(), 1u);
}

TEST_F(BalanceTallyTest, AMatchLeftForTheMenuIsNotCountedAndARetryIsMarked) {
  mode(Mode::StartRun);
  mode(Mode::Run);
  mode(Mode::Start);
  mode(Mode::VictoryCheer);
  EXPECT_TRUE(tally_.records().empty());
  tally_.retrying();
  mode(Mode::StartRun);
  mode(Mode::VictoryCheer);
  mode(Mode::StartRun);
  mode(Mode::VictoryCheer);
  ASSERT_EQ(tally_.records().size(), 2u);
  EXPECT_TRUE(tally_.records()[0].retry);
  EXPECT_FALSE(tally_.records()[1].retry) << "a retry marks the one match after it";
}

}  // namespace
}  // namespace headless
