// The challenges as the window and the page play them, without either: a friend's link
// opened, its ghost watched and skipped, the same match taken over at its frame; the day's
// challenge from the front menu and back, with its reward paid into the player's wallet.
#include <gtest/gtest.h>

#include <sstream>

#include "backends/interactive/ChallengeFlow.h"
#include "content/ChallengeBoard.h"
#include "core/PreferenceKeys.h"
#include "session/ScriptRunner.h"
#include "session/StateDump.h"

namespace interactive {
namespace {

// Plays whole challenges through a ChallengeFlow whose front end is a stub that only builds
// session options, names a site and keeps the last link shared. The tests press buttons on the
// challenge board, then call follow() before looking at the phase. One helper plays a daily match
// to get a real link, which the first test opens in a second flow; the other test follows the
// reward back to the player's own session.
struct Frontend : ChallengeFlow::Frontend {
  platform::MemoryPreferenceStore* prefs = nullptr;
  std::string shared;
  session::SessionOptions playerOptions() override {
    session::SessionOptions o;
    o.recordInMemory = true;
    return o;
  }
  void adopt(session::Session&, Role) override {}
  void share(const std::string& link, const std::string&) override { shared = link; }
  std::string site() override { return "https://example.org/dragflick/"; }
};

// Looked up afresh on each call, so a test reaches the board of whichever session the flow holds
// at that moment.
content::ChallengeBoard& board(ChallengeFlow& f) {
  return *f.session().engine().findComponent<content::ChallengeBoard>();
}

// Frames until `done` holds, at most `frames`.
template <class Done>
bool run(ChallengeFlow& f, Done done, int frames = 60 * 600) {
  // The condition is checked before each step, so one that already holds costs no frame; the
  // default limit is 36,000 frames.
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    f.step();
    f.follow();
  }
  // Checked once more, so a condition first met by the last frame still counts.
  return done();
}

// Plays the daily match shown as a player who never dodges nor dives would: tackled each
// round, the attack given up.
bool playThrough(ChallengeFlow& flow) {
  // The condition does the tapping as a side effect, so every button on offer is pressed before
  // the next frame is stepped.
  return run(flow, [&] {
    session::StateDump dump(flow.session());
    for (const char* label : {"MatchStartPanel.startMatch", "RoundFailUI.OnDefendButtonClicked",
                              "ballPassPanel.handleShortPassButton"}) {
      // A label with no button at the moment is passed over, so the list need not follow the order
      // of play.
      const auto t = dump.tapTarget(label);
      if (t.button) {
        // Press and release share one point, which makes this a tap and not a swipe.
        flow.session().pointer({platform::PointerEvent::Press, t.at});
        flow.session().pointer({platform::PointerEvent::Release, t.at});
      }
    }
    return flow.session().tally().over();
  });
}

std::string dailyLink() {
  Frontend front;
  platform::MemoryPreferenceStore history;
  ChallengeFlow flow(front, history, 20270104);
  flow.startPlayer();
  flow.step();
  board(flow).dailyPressed();
  flow.follow();
  // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
  EXPECT_TRUE(playThrough(flow));
  flow.follow();
  board(flow).sharePressed();
  flow.follow();
  return front.shared;
}

TEST(ChallengeFlow, AFriendsLinkIsWatchedAsAGhostThenPlayedFromTheSameFrame) {
  const std::string link = dailyLink();
  ASSERT_FALSE(link.empty());
  // A new front end and history, so nothing carries over from the flow that made the link except
  // the link itself.
  Frontend front;
  platform::MemoryPreferenceStore history;
  ChallengeFlow flow(front, history, 20270104);
  flow.startPlayer();
  ASSERT_TRUE(flow.open(link));
  EXPECT_EQ(flow.phase(), ChallengeFlow::Phase::Message);
  const std::string title = board(flow).title->text;
  EXPECT_NE(title.find(": can you do better?"), std::string::npos) << title;
  board(flow).primaryPressed();  // watch
  flow.follow();
  ASSERT_EQ(flow.phase(), ChallengeFlow::Phase::Ghost);
  // Kept to compare with the live match, which must begin at this frame although the ghost has run
  // 120 further.
  const std::uint64_t start = flow.session().engine().frame();
  for (int i = 0; i < 120; ++i) flow.step(), flow.follow();
  EXPECT_EQ(flow.session().engine().frame(), start + 120) << "the ghost plays frame by frame";
  board(flow).skipPressed();
  flow.follow();
  ASSERT_EQ(flow.phase(), ChallengeFlow::Phase::GhostOver);
  EXPECT_EQ(board(flow).title->text.substr(0, 10), "Your turn:");
  board(flow).primaryPressed();  // play
  flow.follow();
  ASSERT_EQ(flow.phase(), ChallengeFlow::Phase::Live);
  EXPECT_EQ(flow.session().engine().frame(), start) << "taken over where the ghost began";
  session::StateDump dump(flow.session());
  EXPECT_TRUE(dump.tapTarget("MatchStartPanel.startMatch").button) << "the player starts it";
  ASSERT_TRUE(playThrough(flow));
  flow.follow();
  EXPECT_EQ(flow.phase(), ChallengeFlow::Phase::LiveOver);
  EXPECT_EQ(board(flow).left[0]->text + " | " + board(flow).right[0]->text, "YOU | THEM");

  // A refused link says why and leaves the player on their own session.
  EXPECT_FALSE(flow.open(link.substr(0, link.size() - 5)));
  // Opening returns false yet still changes the phase, so the reason stays on the board until the
  // menu button is pressed.
  EXPECT_EQ(flow.phase(), ChallengeFlow::Phase::Refused);
  EXPECT_NE(board(flow).title->text.find("cut short"), std::string::npos);
  board(flow).menuPressed();
  flow.follow();
  EXPECT_EQ(flow.phase(), ChallengeFlow::Phase::Player);
}

TEST(ChallengeFlow, TheDailyFromTheMenuPaysItsRewardIntoThePlayersWalletOnce) {
  Frontend front;
  platform::MemoryPreferenceStore history;
  ChallengeFlow flow(front, history, 20270104);
  flow.startPlayer();
  flow.step();
  board(flow).dailyPressed();
  flow.follow();
  ASSERT_EQ(flow.phase(), ChallengeFlow::Phase::Daily);
  EXPECT_NE(board(flow).bannerText->text.find("DAILY 2027-01-04"), std::string::npos);
  ASSERT_TRUE(playThrough(flow));
  flow.follow();
  EXPECT_NE(board(flow).note->text.find("+10 bronze"), std::string::npos) << board(flow).note->text;
  board(flow).sharePressed();
  flow.follow();
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(front.shared.rfind("https://example.org/dragflick/#challenge=", 0), 0u);
  board(flow).menuPressed();
  flow.follow();
  ASSERT_EQ(flow.phase(), ChallengeFlow::Phase::Player);
  // Read once the flow is back in the Player phase, when session() is the player's own; a second
  // payment would make this 20.
  EXPECT_EQ(flow.session().engine().prefs().getInt(PreferenceKeys::bronze, 0), 10);
  EXPECT_EQ(session::DailyHistory(history).attempts(20270104), 1);
}

}  // namespace
}  // namespace interactive
