// The keys of the window against the real play screen (no display needed): Enter taps the
// screen's main button, Esc goes back or pauses, Tab walks the buttons a finger could
// reach, a popup hides what lies under it, and a key swipe changes lanes like a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backends/interactive/KeySwipes.h"
#include "backends/interactive/Keyboard.h"
#include "session/Session.h"
#include "session/StateDump.h"

namespace interactive {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  KeyboardTest() : dump_(session_) { session_.run(2); }

  std::string field(const char* name) {
    const session::Json state = dump_.dump();
    const session::Json* f = state.find(name);
    return f ? (f->kind() == session::Json::Kind::String ? f->asString() : f->dump()) : "";
  }
  bool panel(const char* name) {
    const session::Json state = dump_.dump();
    const session::Json* p = state.find("panels");
    const session::Json* f = p ? p->find(name) : nullptr;
    return f && f->asBool();
  }
  bool reachable(content::Binding binding) {
    const auto all = Keyboard::reachable(session_.engine());
    return std::any_of(all.begin(), all.end(), [&](auto* b) { return binding.is(b->binding); });
  }
  void enter() { keys_.enter(session_), session_.run(2); }
  void back() { keys_.back(session_), session_.run(2); }
  void runUntilMode(const char* mode, int frames) {
    for (int i = 0; i < frames && field("mode") != mode; ++i) session_.step();
    ASSERT_EQ(field("mode"), mode);
  }

  session::Session session_{session::SessionOptions::seeded(7)};
  session::StateDump dump_;
  Keyboard keys_;
};

TEST_F(KeyboardTest, EnterAndEscWalkFromTheMenuIntoAFriendlyAndBack) {
  ASSERT_EQ(field("mode"), "Start");
  enter();  // PLAY
  EXPECT_TRUE(panel("tournamentPanel"));
  back();  // Back to the front menu
  EXPECT_TRUE(panel("frontMenu"));
  enter();
  enter();  // the first competition on screen: the friendly
  EXPECT_TRUE(panel("matchStartPanel"));
  session_.run(60);  // the panel's buttons come on after its entrance
  enter();           // Start Match
  EXPECT_EQ(field("mode"), "StartRun");
}

// Back says whether anything took it: on the front menu nothing does (the page then leaves,
// as a phone's back does on a home screen); over it, the country selector closes.
TEST_F(KeyboardTest, BackOnTheFrontMenuIsNotTaken) {
  ASSERT_TRUE(panel("frontMenu"));
  EXPECT_FALSE(keys_.back(session_));
  ASSERT_TRUE(
      Keyboard::tapBinding(session_, content::bindings::FrontLevelManager::launchCountrySelector));
  session_.run(30);
  ASSERT_TRUE(panel("countrySelector"));
  EXPECT_TRUE(keys_.back(session_));
  session_.run(2);
  EXPECT_FALSE(panel("countrySelector"));
  EXPECT_FALSE(keys_.back(session_));
}

TEST_F(KeyboardTest, EscPausesTheDribbleAndResumesIt) {
  enter(), enter();
  session_.run(60);
  enter();
  runUntilMode("Run", 400);
  back();
  EXPECT_TRUE(panel("pausePanel"));
  EXPECT_EQ(field("timeScale"), "0");
  // The pause panel covers the pause button: only its own buttons can be reached.
  EXPECT_FALSE(reachable(content::bindings::PausePanel::pauseButtonPressed));
  EXPECT_TRUE(reachable(content::bindings::PausePanel::resumeButtonPressed));
  back();
  EXPECT_FALSE(panel("pausePanel"));
  EXPECT_EQ(field("timeScale"), "1");
}

TEST_F(KeyboardTest, APopupHidesTheButtonsUnderIt) {
  EXPECT_TRUE(reachable(content::bindings::FrontLevelManager::handlePlayButtonPressed));
  ASSERT_TRUE(
      Keyboard::tapBinding(session_, content::bindings::FrontLevelManager::launchCountrySelector));
  session_.run(2);
  ASSERT_TRUE(panel("countrySelector"));
  EXPECT_FALSE(reachable(content::bindings::FrontLevelManager::handlePlayButtonPressed));
  EXPECT_TRUE(reachable(content::bindings::FrontLevelManager::handleCSpressed(2)));
  EXPECT_FALSE(reachable(content::bindings::FrontLevelManager::launchCountrySelector));
  // Enter has no main button here: it takes the first country on screen rather than
  // reaching through to PLAY.
  enter();
  EXPECT_FALSE(panel("countrySelector"));
  EXPECT_TRUE(panel("frontMenu"));
  EXPECT_EQ(field("mode"), "Start");
  // Esc closes the selector.
  ASSERT_TRUE(
      Keyboard::tapBinding(session_, content::bindings::FrontLevelManager::launchCountrySelector));
  session_.run(2);
  back();
  EXPECT_FALSE(panel("countrySelector"));
  EXPECT_TRUE(panel("frontMenu"));
}

TEST_F(KeyboardTest, TabCyclesOverReachableButtonsFromTopToBottom) {
  const auto all = Keyboard::reachable(session_.engine());
  ASSERT_GE(all.size(), 3u);
  for (std::size_t i = 1; i < all.size(); ++i) {
    const float above =
        all[i - 1]->gameObject()->getComponent<platform::Widget>()->screenRect().center().y;
    const float below =
        all[i]->gameObject()->getComponent<platform::Widget>()->screenRect().center().y;
    EXPECT_GE(above + 8, below) << all[i - 1]->binding << " before " << all[i]->binding;
  }
  // The ring starts on the first button and wraps round both ways.
  auto ringAt = [&](const platform::Button* b) {
    keys_.refresh(session_.engine());
    std::vector<OverlayQuad> ring;
    keys_.focusRing(ring);
    const platform::Rect r = b->gameObject()->getComponent<platform::Widget>()->screenRect();
    return ring.size() == 1 && ring[0].rect.x == r.x - 10 && ring[0].rect.y == r.y - 10 &&
           ring[0].rect.w == r.w + 20;
  };
  keys_.moveFocus(session_, +1);
  EXPECT_TRUE(ringAt(all[0]));
  keys_.moveFocus(session_, +1);
  EXPECT_TRUE(ringAt(all[1]));
  keys_.moveFocus(session_, -1);
  keys_.moveFocus(session_, -1);
  EXPECT_TRUE(ringAt(all.back()));
  std::vector<OverlayQuad> ring;
  keys_.hide();  // a mouse or finger takes over: no ring
  keys_.refresh(session_.engine());
  keys_.focusRing(ring);
  EXPECT_TRUE(ring.empty());
}

TEST_F(KeyboardTest, KeySwipesChangeLanesLikeAFinger) {
  enter(), enter();
  session_.run(60);
  enter();
  runUntilMode("Run", 400);
  ASSERT_EQ(field("playerLane"), "center");
  KeySwipes swipes;
  auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      platform::PointerEvent e;
      if (swipes.next(e)) session_.pointer(e);
      session_.step();
    }
  };
  swipes.start(SwipeKey::Left);
  swipes.start(SwipeKey::Right);  // replaced by the next key: one waits at most
  swipes.start(SwipeKey::Left);
  play(40);
  EXPECT_FALSE(swipes.busy());
  EXPECT_EQ(field("mode"), "Run");
  EXPECT_EQ(field("playerLane"), "left");
  swipes.start(SwipeKey::Right);
  swipes.start(SwipeKey::Right);  // pressed at once: follows the first, nothing is lost
  play(40);
  EXPECT_EQ(field("playerLane"), "right");
}

}  // namespace
}  // namespace interactive
