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
};
