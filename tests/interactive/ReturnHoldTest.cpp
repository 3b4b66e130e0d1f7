// Looking away during a shot clock holds the game on return until the player taps; the tap
// that ends the hold reaches nothing beneath. In the dribble the pause panel does the job.
#include <gtest/gtest.h>

#include "backends/interactive/ReturnHold.h"
#include "core/CentralModeManager.h"
#include "session/Session.h"
#include "support/Modes.h"

namespace {

using Mode = CentralModeManager::PlayMode;
using K = platform::PointerEvent;

TEST(ReturnHold, AClockLookedAwayFromWaitsForATap) {
  session::Session s{session::SessionOptions::seeded(7)};
  s.run(2);
  auto& modes = *CentralModeManager::Instance(s.engine());
  for (Mode m : {Mode::Goal, Mode::Defend}) {
    setUpMode(modes, m);
    interactive::ReturnHold hold;
    EXPECT_FALSE(hold.held());
    EXPECT_FALSE(hold.takes(K::Press));  // not held: the game's own
    hold.takes(K::Release);
    hold.away(s.engine());
    ASSERT_TRUE(hold.held());
    std::vector<interactive::OverlayQuad> overlay;
    hold.draw(overlay, s.engine().ui().screen());
    ASSERT_FALSE(overlay.empty());
    EXPECT_EQ(overlay.back().text, "Tap to continue");
    // The tap that ends it, to its release, is the hold's; the next is the game's again.
    EXPECT_TRUE(hold.takes(K::Press));
    EXPECT_FALSE(hold.held());
    EXPECT_TRUE(hold.takes(K::Move));
    EXPECT_TRUE(hold.takes(K::Release));
    EXPECT_FALSE(hold.takes(K::Press));
    hold.takes(K::Release);
    // A key goes on too.
    hold.away(s.engine());
    EXPECT_TRUE(hold.takesKey());
    EXPECT_FALSE(hold.held());
    EXPECT_FALSE(hold.takesKey());
  }
  for (Mode m : {Mode::Run, Mode::StartRun, Mode::Start}) {
    setUpMode(modes, m);
    interactive::ReturnHold hold;
    hold.away(s.engine());
    EXPECT_FALSE(hold.held()) << int(m);
  }
}

}  // namespace
