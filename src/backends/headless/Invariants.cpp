/*
 * Watches a running session for states that should not occur and keeps the first one found, with
 * its frame and game time. check() runs the checks in a fixed order and stops at the first that
 * fails; each reads the live managers through the session's engine and reports through fail(). The
 * first pass on a built screen also records the baselines that later passes compare with: pool
 * sizes, game time and the preference values. Stall limits count from the moment check() sees a
 * mode change, so a skipped frame dates that change late.
 */
#include "backends/headless/Invariants.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "core/PlayFlow.h"
#include "core/PreferenceKeys.h"
#include "match/MatchManager.h"
#include "match/TournamentManager.h"
#include "player/Ball.h"
#include "player/PlayerManager.h"
#include "run/EnemyManager.h"
#include "run/GroundManager.h"
#include "run/MedalSpawnner.h"

namespace headless {

namespace {

using Mode = CentralModeManager::PlayMode;

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

bool activeObject(const platform::GameObject* o) {
  return o && o->activeInHierarchy();
}

// A tackle counts as part of the dribble, so going from Run through collison to resumeRun does not
// restart the dribble's clock.
bool isRunPhase(Mode m) {
  return m == Mode::Run || m == Mode::collison || m == Mode::resumeRun;
}

}  // namespace

Invariants::Invariants(session::Session& session, InvariantLimits limits)
    : session_(session), limits_(limits) {}

// Returns true even when a breach is already held, so a check can end with `return fail(...)` and
// stop the chain in check().
bool Invariants::fail(std::string what) {
  if (breached_) return true;
  breached_ = true;
  const platform::Engine& e = session_.engine();
  breach_.frame = e.frame();
  breach_.gameTime = e.clock().time();
  breach_.what = std::move(what);
  return true;
}

const Breach* Invariants::check() {
  if (breached_) return &breach_;
  if (!session_.built()) return nullptr;
  // Each check returns true on a breach; the first one found is the one reported.
  (void)(checkModeAndTime() || checkWallet() || checkPools() || checkSchedules() || checkBall() ||
         checkPreferenceFile());
  // Set after the whole first pass: until then checkPools() and checkPreferenceFile() record their
  // baselines instead of comparing, and there is no earlier time to compare with.
  begun_ = true;
  return breach();
}

bool Invariants::checkWallet() {
  const platform::PreferenceStore& prefs = session_.engine().preferenceStorage();
  for (std::string_view key :
       {PreferenceKeys::gold, PreferenceKeys::silver, PreferenceKeys::bronze}) {
    const int v = prefs.getInt(key, 0);
    if (v < 0) return fail(std::string(key) + " medals went negative (" + std::to_string(v) + ")");
  }
  return false;
}

// A pool hands out copies by moving through a fixed list, so the number of pools and the length of
// each must stay as first recorded.
bool Invariants::checkPools() {
  const ObjectPoolManager* pools = ObjectPoolManager::Instance(session_.engine());
  if (!pools) return false;
  if (!begun_) {
    poolSizes_.clear();
    for (const auto& [tag, queue] : pools->poolDictionary) poolSizes_.push_back(queue.items.size());
    return false;
  }
  if (pools->poolDictionary.size() != poolSizes_.size())
    return fail("the pools changed from " + std::to_string(poolSizes_.size()) + " to " +
                std::to_string(pools->poolDictionary.size()));
  // Sizes are matched by position, not by tag, which relies on the dictionary being walked in the
  // same order as when they were recorded.
  std::size_t i = 0;
  for (const auto& [tag, queue] : pools->poolDictionary) {
    const std::size_t want = poolSizes_[i++];
    if (queue.items.size() != want)
      return fail("pool '" + tag + "' holds " + std::to_string(queue.items.size()) +
                  " copies instead of " + std::to_string(want));
    // An empty pool has no valid head, so it is exempt; with 5 copies the head may be 0 to 4.
    if (queue.head >= queue.items.size() && !queue.items.empty())
      return fail("pool '" + tag + "' points past its copies");
    for (const platform::GameObject* o : queue.items)
      if (!o) return fail("pool '" + tag + "' lost a copy");
  }
  return false;
}

// Counts the pending calls by method name for each manager that exists. None pending is fine, as
// between phases; two would make the countdown or the spawning run at double pace.
bool Invariants::checkSchedules() {
  platform::Scheduler& s = session_.engine().scheduler();
  if (const GroundManager* g = GroundManager::Instance(session_.engine())) {
    const int n = s.pendingCount(g, "upDateGoalDistance");
    if (n > 1) return fail(std::to_string(n) + " goal-distance countdowns are scheduled");
  }
  if (const EnemyManager* m = EnemyManager::Instance(session_.engine())) {
    const int n = s.pendingCount(m, "SpawnEnemy");
    if (n > 1) return fail(std::to_string(n) + " defender spawn beats are scheduled");
  }
  if (const MedalSpawnner* m = MedalSpawnner::Instance(session_.engine())) {
    const int n = s.pendingCount(m, "medalSpawnLoop");
    if (n > 1) return fail(std::to_string(n) + " medal spawn beats are scheduled");
  }
  return false;
}

bool Invariants::checkModeAndTime() {
  const platform::Engine& e = session_.engine();
  const float now = e.clock().time();
  // Tested before the comparison below, because every comparison with a NaN is false and would let
  // it through.
  if (!std::isfinite(now)) return fail("game time is not a number");
  if (begun_ && now < lastTime_)
    return fail("game time ran backwards from " + number(lastTime_) + " to " + number(now));
  lastTime_ = now;

  const CentralModeManager* modes = CentralModeManager::Instance(session_.engine());
  if (!modes) return false;
  // Compared as an integer so that a value outside the enum can still be reported; the range test
  // relies on Run being the first enumerator and Start the last.
  const int mode = static_cast<int>(modes->playMode);
  if (mode < static_cast<int>(Mode::Run) || mode > static_cast<int>(Mode::Start))
    return fail("the play mode is " + std::to_string(mode) + ", not a declared PlayMode");
  // mode_ starts at -1, so the first mode seen counts as a change and sets all the clocks.
  if (mode != mode_) {
    const Mode m = static_cast<Mode>(mode);
    // Entering Run at 10 s, collison at 14 s and resumeRun at 15 s leaves runSince_ at 10 while
    // modeSince_ moves to 15.
    if (isRunPhase(m) && (mode_ < 0 || !isRunPhase(static_cast<Mode>(mode_)))) runSince_ = now;
    mode_ = mode;
    modeSince_ = now;
    celebrationOver_ = false;
    modeFrame_ = e.frame();
  }
  return checkStall(mode, now);
}

// Fails when the mode has lasted longer than its entry in the flow table plus the slack, unless it
// is waiting for the player. With a longest stay of 5 s and a slack of 1 s, 6 s still passes and
// anything above fails.
bool Invariants::checkStall(int mode, float now) {
  const Mode m = static_cast<Mode>(mode);
  const flow::Stay& stay = flow::stay(m);
  float since = modeSince_;
  bool waiting = stay.longest == flow::kWaitsForPlayer;
  switch (m) {
    case Mode::Run:
    case Mode::resumeRun:
      since = runSince_;  // one dribble, however many tackles it had
      break;
    case Mode::Defend: {
      // A save opens the pass choice while the mode is still Defend: the shot is over and
      // the player is choosing.
      const MatchManager* match = MatchManager::Instance(session_.engine());
      waiting = match && activeObject(match->ballPassPanel);
      break;
    }
    case Mode::VictoryCheer: {
      // The celebration ends with the end panel; the mode stays while the player reads it
      // and through the screens of the next match until its kick-off.
      const TournamentManager* t = TournamentManager::Instance(session_.engine());
      // Remembered rather than read afresh each frame, since the panel closes before the mode
      // changes; the next mode change clears it.
      if (t && activeObject(t->MatchEndUI)) celebrationOver_ = true;
      waiting = celebrationOver_;
      break;
    }
    case Mode::Goal:
    case Mode::collison:
    case Mode::Cheer:
    case Mode::StartRun:
    case Mode::startEnemyRun:
    case Mode::EnemyCheer:
    case Mode::TurnOffeverything:
    case Mode::Start:
      break;
  }
  const float limit = stay.longest + limits_.slack;
  if (!waiting && now - since > limit)
    return fail(std::string(stay.what) + " (" + toString(m) + ") did not end within " +
                number(limit) + " s of game time");
  // Applies even while `waiting` is true, and counts from the last change of any mode, so a tackle
  // restarts it although it does not restart the dribble's clock.
  if (limits_.framesWithoutModeChange > 0 &&
      session_.engine().frame() - modeFrame_ > limits_.framesWithoutModeChange)
    return fail(std::string("the game stayed in ") + toString(m) + " for more than " +
                std::to_string(limits_.framesWithoutModeChange) + " frames");
  return false;
}

bool Invariants::checkBall() {
  const PlayerManager* p = PlayerManager::Instance(session_.engine());
  const Ball* ball = p ? p->ball : nullptr;
  if (!ball) return false;
  // This also covers a counter that has become NaN or infinite while the ball is hidden, as the
  // object's activity is not asked for.
  if (!std::isfinite(ball->count)) return fail("the ball's flight counter is not finite");
  if (const platform::GameObject* o = ball->gameObject()) {
    const platform::Vec3 at = o->position();
    if (!std::isfinite(at.x) || !std::isfinite(at.y) || !std::isfinite(at.z))
      return fail("the ball's position is not finite");
  }
  return false;
}

namespace {

// A fingerprint of the stored values: it changes with every write of a new value, so the
// file is read back only then, and nothing is copied per frame.
std::uint64_t fingerprint(const std::map<std::string, int, std::less<>>& values) {
  // The map is walked in key order, so equal contents give equal fingerprints whatever order they
  // were written in.
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
  for (const auto& [key, value] : values) {
    for (char c : key) mix(static_cast<unsigned char>(c));
    mix('=');
    // The value goes in as four bytes, lowest first: 258 mixes 2, 1, 0, 0. The cast to unsigned
    // gives negative values a defined bit pattern to shift.
    for (int b = 0; b < 32; b += 8) mix(static_cast<unsigned char>(std::uint32_t(value) >> b));
  }
  return h;
}

// The whole file into `out`, whose room is kept between reads; false when it cannot be read.
bool readInto(const std::string& path, std::string& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // Must come before the first read, as setvbuf has to precede any other operation on the stream.
  std::setvbuf(f, nullptr, _IONBF, 0);  // straight into `out`, no stream buffer
  char chunk[512];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
  // fread returns 0 both at the end and on an error, so the error flag tells them apart; it has to
  // be read before fclose.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace

// Reads the file back on the frame its values changed and compares it with memory, which relies on
// the store having written it by then.
bool Invariants::checkPreferenceFile() {
  if (!begun_) {
    // The cast gives null for a store that keeps no file, and this check then stays off for the
    // whole session.
    prefsFile_ =
        dynamic_cast<const platform::FilePreferenceStore*>(&session_.engine().preferenceStorage());
    if (prefsFile_) prefsSeen_ = fingerprint(prefsFile_->values());
    fileText_.reserve(4096);
    return false;
  }
  if (!prefsFile_) return false;
  const std::uint64_t now = fingerprint(prefsFile_->values());
  if (now == prefsSeen_) return false;
  // Updated before the early returns below, so each change is examined once; after a failed save
  // the file is next looked at when a value changes again.
  prefsSeen_ = now;
  if (prefsFile_->lastSaveFailed()) return false;  // reported by the store; the old file stays
  const std::string& path = prefsFile_->path();
  if (!readInto(path, fileText_))
    return fail("the preference file " + path + " is missing after a write");
  // The usual case ends here with a byte comparison. Text that differs is decoded, and passes if
  // it still holds the same values.
  if (fileText_ == platform::FilePreferenceStore::encode(prefsFile_->values())) return false;
  std::map<std::string, int, std::less<>> onDisk;
  if (!platform::FilePreferenceStore::decode(fileText_, onDisk))
    return fail("the preference file " + path + " no longer parses");
  if (onDisk != prefsFile_->values())
    return fail("the preference file " + path + " does not hold the values written");
  return false;
}

}  // namespace headless
