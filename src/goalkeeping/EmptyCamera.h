#pragma once
// A camera rig that shows an empty view while the tournament selection is up.
#include "core/CentralModeManager.h"
#include "platform/Engine.h"

class EmptyCamera : public platform::Behaviour<EmptyCamera> {
 public:
  void setMode(CentralModeManager::PlayMode mode);
};
