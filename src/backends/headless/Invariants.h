#pragma once
// What must hold after every frame of any session, whoever drives it (autoplay, soak and
// fuzz tools): the wallet is never negative, pools keep their size, at most one countdown
// and one spawn beat are scheduled, the mode is a declared one, game time never runs
// backwards, the ball's flight counter is finite, the preference file parses after every
// write, and no phase stalls. The first breach is kept; later checks return it unchanged.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/ScriptRunner.h"
#include "session/Session.h"

namespace platform {
class FilePreferenceStore;
}

namespace headless {

struct InvariantLimits {
  // Game seconds beyond a mode's longest stay (core/PlayFlow.h) before it counts as stalled.
  float slack = 1.0f;
  // Frames without any change of mode before the session counts as stuck; 0 = unchecked.
  // Frozen game time (a panel waiting, a pause) holds every game-time limit, so only this
  // catches a session that waits for ever; a person at the screen may, so it is off unless
  // the player is a bot that always acts.
  std::uint64_t framesWithoutModeChange = 0;
};

struct Breach {
  std::uint64_t frame = 0;  // the engine frame after which it was found
  float gameTime = 0;
  std::string what;
};

class Invariants {
 public:
  explicit Invariants(session::Session& session, InvariantLimits limits = {});

  // Call after each frame. Null while everything holds, else the first breach.
  const Breach* check();
  const Breach* breach() const { return breached_ ? &breach_ : nullptr; }

 private:
  bool fail(std::string what);
  bool checkWallet();
  bool checkPools();
  bool checkSchedules();
  bool checkModeAndTime();
  bool checkBall();
  bool checkPreferenceFile();
  bool checkStall(int mode, float now);

  session::Session& session_;
  InvariantLimits limits_;
  bool begun_ = false;
  bool breached_ = false;
  Breach breach_;

  std::vector<std::size_t> poolSizes_;  // in the pool dictionary's order
  float lastTime_ = 0;
  int mode_ = -1;
  float modeSince_ = 0;           // game time the current mode began
  std::uint64_t modeFrame_ = 0;   // frame it began
  float runSince_ = 0;            // game time the current dribble began
  bool celebrationOver_ = false;  // the end panel came up since VictoryCheer began
  const platform::FilePreferenceStore* prefsFile_ = nullptr;
  std::uint64_t prefsSeen_ = 0;  // fingerprint of the values at the last check
  std::string fileText_;         // the file as read back, its room kept between reads
};

// The invariants as a script run's frame check (a replay that breaks one stops at the
// breach): made on the run's session at its first frame. One run each.
class InvariantCheck : public session::FrameCheck {
 public:
  explicit InvariantCheck(InvariantLimits limits = {}) : limits_(limits) {}
  const std::string* check(session::Session& session) override {
    if (!invariants_) invariants_.emplace(session, limits_);
    const Breach* b = invariants_->check();
    return b ? &b->what : nullptr;
  }

 private:
  InvariantLimits limits_;
  std::optional<Invariants> invariants_;
};

}  // namespace headless
