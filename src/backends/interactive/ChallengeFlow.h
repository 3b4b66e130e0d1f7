#pragma once
// The challenges as the window and the page play them. The game's managers are one per
// screen, so one session lives at a time: the player's own, the day's challenge (a session
// of its own, started from the date), or a friend's link: first replayed out of sight for
// its message, then shown as a ghost (hurried to its kick-off, then played as recorded,
// skippable), then the same match from the same frame for the player. The board shows what
// each ends with; its presses are read here once per frame.
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/ChallengeBoard.h"
#include "session/Challenges.h"
#include "session/Playback.h"
#include "session/Session.h"

namespace interactive {

// Touches go to the game on an eighth of a reference pixel, far finer than a finger, so a
// link holds each as a small whole number.
inline platform::PointerEvent onTouchGrid(platform::PointerEvent e) {
  e.position = {std::round(e.position.x * 8) / 8, std::round(e.position.y * 8) / 8};
  return e;
}

class ChallengeFlow {
 public:
  // What differs between the window and the page.
  class Frontend {
   public:
    virtual ~Frontend() = default;
    // The player's own session: their preferences, recorded in memory.
    virtual session::SessionOptions playerOptions() = 0;
    // A new session, not yet built: observe it and size it. Only the player's own brings
    // the demo ads (a challenge has none, so nobody buys a second chance in it); a replay
    // (a friend's match) plays without pulses either.
    enum class Role { Player, Challenge, Replay };
    virtual void adopt(session::Session& s, Role role) = 0;
    // Offer the link: the share sheet, or the clipboard, and say so.
    virtual void share(const std::string& link, const std::string& text) = 0;
    virtual std::string site() = 0;  // the address links open at
  };

  // `history`: the daily history's own store; `today`: the UTC date (yyyymmdd), the
  // frontend's input, never the game's.
  ChallengeFlow(Frontend& frontend, platform::PreferenceStore& history, int today);
  ~ChallengeFlow();

  session::Session& session() { return *session_; }
  void startPlayer();
  // A friend's link: false (and the board says why) when it is refused.
  bool open(const std::string& link);

  // Whether a finger's press at `at` reaches the session: while a ghost plays only its skip
  // button takes one (the recording plays the rest).
  bool takesPress(platform::Vec2 at);
  // One frame of whatever plays now (a ghost steps through its recording).
  void step();
  // After the frame's steps: the board's presses, the ends of matches.
  void follow();

  enum class Phase { Player, Daily, Refused, Message, Ghost, GhostOver, Live, LiveOver };
  Phase phase() const { return phase_; }

 private:
  void replace(const session::SessionOptions& o);
  void startDaily();
  void startGhost();
  void startLive();
  void dailyOver();
  void liveOver();
  void share();
  content::ChallengeBoard* board();
  void showResult(bool right, const char* heading, const session::MatchResult& r);

  Frontend& frontend_;
  session::DailyHistory history_;
  int today_;
  std::unique_ptr<session::Session> session_;
  std::unique_ptr<session::Playback> playback_;
  Phase phase_ = Phase::Player;
  std::optional<session::Challenge> challenge_;
  session::MatchResult ghost_;  // the friend's match as its replay played it
  int pendingBronze_ = 0;       // the day's reward, paid into the player's own wallet
  bool endSeen_ = false;
};

}  // namespace interactive
