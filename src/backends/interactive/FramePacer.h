#pragma once
// Turns wall-clock time into fixed 60 Hz engine steps for the window's loop. After a long
// hitch (a debugger, a suspended laptop, a slow disk) at most kMaxCatchUp seconds are made
// up: the game slows down for a moment instead of racing through seconds of play nobody
// saw. Each step is a whole engine frame of GameClock::kStep, so however long the hitch,
// nothing moves further in one step than in smooth play and no contact is skipped.
#include <algorithm>

#include "platform/Clock.h"

namespace interactive {

class FramePacer {
 public:
  static constexpr double kStep = platform::GameClock::kStep;
  static constexpr double kMaxCatchUp = 0.1;  // seconds: at most 5 steps at once

  // Steps to run now, `elapsed` seconds of real time after the last call. The first call
  // always runs one step, so the first frame is drawn from a stepped game.
  int steps(double elapsed) {
    if (!(elapsed > 0)) elapsed = 0;  // not a number, or a clock that went back
    acc_ = std::min(acc_ + elapsed, kMaxCatchUp);
    if (first_) acc_ = std::max(acc_, kStep), first_ = false;
    int n = 0;
    while (acc_ >= kStep) acc_ -= kStep, ++n;
    return n;
  }

 private:
  double acc_ = 0;
  bool first_ = true;
};

}  // namespace interactive
