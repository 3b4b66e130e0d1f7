#pragma once
// A unit test sets its scene up in the mode it needs, whatever mode the screen is in: the
// mode's own broadcast and side effects, exactly as SetMode makes them, entered from a
// mode the flow declares a way in from. A test of the flow itself calls SetMode.
#include "core/CentralModeManager.h"
#include "core/PlayFlow.h"

inline void setUpMode(CentralModeManager& modes, CentralModeManager::PlayMode mode) {
  if (modes.playMode != mode && !flow::declared(modes.playMode, mode))
    modes.playMode = flow::wayIn(mode).from;
  modes.SetMode(mode);
}
