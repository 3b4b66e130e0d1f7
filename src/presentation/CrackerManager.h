#pragma once
// A burst of fireworks with its own sound when a match ends, set off around this
// component's own position from the pools "FireWorks1" and "FireWorks2".
#include "core/Singleton.h"
#include "platform/Engine.h"

class CrackerManager : public Singleton<CrackerManager> {
 public:
  float stopTime = 4.0f;                    // length of a burst, seconds of game time
  platform::AudioPlayer* source = nullptr;  // the fireworks sound

  void awake() override;
  void validate(platform::Needs& needs) const override;

  void Play(bool v);
  void StartCrackers();  // starts one burst routine; bursts may overlap

 private:
  void launchOne();
};
