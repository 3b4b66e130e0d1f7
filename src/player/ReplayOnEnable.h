#pragma once
// Restarts a one-shot animation each time its object comes on (the kick-off kicker, the
// diving opponent): an inactive controller only pauses, so without this the motion would
// resume where it stopped last time.
#include <string>

#include "platform/Engine.h"

class ReplayOnEnable : public platform::Behaviour<ReplayOnEnable> {
 public:
  platform::Animator* animator = nullptr;  // defaults to the one on this object
  std::string state;
  int layer = 0;
  platform::Callback onEnabled;  // optional: also told each time (e.g. to dress the figure)

  void onEnable() override;
};
