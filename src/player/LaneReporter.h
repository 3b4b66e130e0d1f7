#pragma once
// Relay the rig's lane motion calls when a move ends: it reports the lane reached and clears
// the move flags, so the next swipe moves again. Animation events take no arguments, hence
// one operation per lane.
#include "platform/Engine.h"

class PlayerManager;

class LaneReporter : public platform::Behaviour<LaneReporter> {
 public:
  PlayerManager* playerManager = nullptr;

  void reachedLeft();
  void reachedCenter();
  void reachedRight();
  // The rig back in the centre lane at the start of a run: the lane only, no flags cleared,
  // since a swipe of the run's first frames may already have set one.
  void leftShootingSpot();
};
