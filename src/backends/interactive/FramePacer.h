#pragma once
// Turns wall-clock time into fixed 60 Hz engine steps for the window's loop. After a long
// hitch (a debugger, a suspended laptop, a slow disk) at most kMaxCatchUp seconds are made
// up: the game slows down for a moment instead of racing through seconds of play nobody
// saw. Each step is a whole engine frame of GameClock::kStep, so however long the hitch,
// nothing moves further in one step than in smooth play and no contact is skipped.
//
// A slow-down (a goal, a save) shows a moment in slow motion the same way: for a short
// while of real time fewer steps run each second, then the pace eases back to one step a
// frame. Only the pace changes: game time, each step and the event log stay as they are.
#include <algorithm>

#include "platform/Clock.h"

namespace interactive {

class FramePacer {
 public:
  static constexpr double kStep = platform::GameClock::kStep;
  static constexpr double kMaxCatchUp = 0.1;  // seconds: at most 5 steps at once
  // The slow-down, in seconds of real time: kSlowHold at kSlowRate of the usual pace, then
  // kSlowEase back to it. Asks while one runs, or within kSlowRest after it, are let go,
  // so slow-downs never pile up however often they are asked for.
  static constexpr double kSlowRate = 0.4, kSlowHold = 0.5, kSlowEase = 0.35, kSlowRest = 1.0;

  // Steps to run now, `elapsed` seconds of real time after the last call. The first call
  // always runs one step, so the first frame is drawn from a stepped game.
  int steps(double elapsed) {
    if (!(elapsed > 0)) elapsed = 0;  // not a number, or a clock that went back
    double game = elapsed;
    if (slowing()) {
      game = played(slowFor_ + elapsed) - played(slowFor_);
      slowFor_ += elapsed;
      if (!(slowFor_ < kSlowHold + kSlowEase + kSlowRest)) slowFor_ = -1;
    }
    acc_ = std::min(acc_ + game, kMaxCatchUp);
    if (first_) acc_ = std::max(acc_, kStep), first_ = false;
    int n = 0;
    while (acc_ >= kStep) acc_ -= kStep, ++n;
    return n;
  }

  // Starts a slow-down, unless one is under way or has only just ended.
  void slowDown() {
    if (!slowing()) slowFor_ = 0;
  }
  // Slows down whenever `requests` (a count the game raises for each moment to show
  // slowed down) has changed since the last call.
  void follow(unsigned requests) {
    if (requests != seen_) seen_ = requests, slowDown();
  }
  // The share of the usual pace that runs `t` seconds into a slow-down.
  static double rate(double t) {
    if (t < kSlowHold) return kSlowRate;
    if (t < kSlowHold + kSlowEase) return kSlowRate + (1 - kSlowRate) * (t - kSlowHold) / kSlowEase;
    return 1;
  }

 private:
  bool slowing() const { return slowFor_ >= 0; }
  // Seconds of play in the first `t` seconds of real time of a slow-down: `rate` summed.
  static double played(double t) {
    const double hold = std::min(t, kSlowHold);
    const double ease = std::clamp(t - kSlowHold, 0.0, kSlowEase);
    const double after = std::max(0.0, t - kSlowHold - kSlowEase);
    return hold * kSlowRate + ease * (kSlowRate + (1 - kSlowRate) * ease / (2 * kSlowEase)) + after;
  }

  double acc_ = 0;
  double slowFor_ = -1;  // real seconds since the slow-down began; -1: none
  unsigned seen_ = 0;
  bool first_ = true;
};

}  // namespace interactive
