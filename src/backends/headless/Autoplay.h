#pragma once
// The built-in player: plays whole matches headless the way a person does, only through
// pointer events on the session's queue (taps at the centre of a button found by its binding,
// swipes as drags on the touch surface). It picks friendlies and the unlocked competitions in
// turn, reads the defenders coming down the lanes and dodges them with a reaction delay and
// an error rate set by its skill, aims and dives, pays for second chances and long passes
// when it can and watches rewarded videos. Its own decisions draw from a generator seeded
// from the session seed, never from the game's, so a recording of its pointer events
// replays the same game.
//
// After every frame the invariants are checked; the first breach stops the session with
// the frame, the seed and a replay script.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/BalanceReport.h"
#include "backends/headless/Invariants.h"
#include "session/Session.h"

namespace headless {

// The bot acts within seconds on every screen, so three minutes of frames without a change
// of mode mean that it, or the game, is stuck.
inline InvariantLimits autoplayLimits() {
  InvariantLimits l;
  l.framesWithoutModeChange = 3 * 60 * 60;
  return l;
}

// The session's own options, with recordPath "" meaning: record only to keep a replay of a
// breach.
struct AutoplayOptions : session::SessionOptions {
  int matches = 1;
  float skill = 0.5f;      // 0 (slow, clumsy) .. 1 (quick, accurate)
  std::string reportPath;  // balance report, JSON
  std::string chartPath;   // balance chart, SVG
  // Without --record, a replay is still written to a temporary file and kept only if an
  // invariant breaks; off for benchmarks.
  bool replayOnBreach = true;
  InvariantLimits limits = autoplayLimits();
};

class Autoplay {
 public:
  explicit Autoplay(AutoplayOptions options);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Preferences, recording and the play screen; false with a reason when a file cannot be
  // used. Must come first.
  bool start(std::string& error);
  // One frame: the bot acts, the game steps, the invariants are checked. False once the
  // session is over (all matches played, or a breach).
  bool step();
  bool finished() const;
  const Breach* breach() const;

  const std::vector<MatchRecord>& records() const;
  SessionInfo info() const;
  // The recording of this session ("" when none), closed once the session is over.
  const std::string& replayPath() const;
  // Empty, or why the recording asked for could not be written whole (found at its close).
  const std::string& recordError() const;
  session::Session& session();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The whole command: plays, prints the table on `out`, writes the report and the chart.
// 0 when every invariant held, 1 on a breach (reported on `err`), 2 when a file cannot be
// written.
int runAutoplay(const AutoplayOptions& options, std::ostream& out, std::ostream& err);

}  // namespace headless
