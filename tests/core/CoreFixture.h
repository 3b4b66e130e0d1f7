#pragma once
// Small engines for the game-flow core: only the components a test needs, an event
// recorder, and helpers to run game time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/CentralModeManager.h"
#include "platform/Engine.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"
#include "support/EventRecorder.h"

namespace coretest {

// A play-mode listener that notes each mode it hears and what the machine showed then.
class ModeProbe : public platform::Behaviour<ModeProbe> {
 public:
  std::vector<CentralModeManager::PlayMode> heard;
  std::vector<CentralModeManager::PlayMode> modeSeen;  // playMode read during the call
  std::vector<float> timeScaleSeen;
  void setMode(CentralModeManager::PlayMode m) {
    heard.push_back(m);
    modeSeen.push_back(CentralModeManager::Instance(engine())->playMode);
    timeScaleSeen.push_back(engine().clock().timeScale());
    engine().emit("probe", platform::EventField::str("value", gameObject()->name));
  }
};

// What the mode machine speaks to (an empty HUD, a silent sound manager): make it before the
// machine, so the HUD reads nothing at its creation.
inline void addPresentation(platform::Engine& e) {
  e.createObject("UI")->addComponent<UIManager>();
  e.createObject("Sound")->addComponent<SoundManager>();
}

// Runs frames until `seconds` of game time have passed since now (time scale 1).
inline void runSeconds(platform::Engine& e, float seconds) {
  const int frames = static_cast<int>(std::lround(seconds * 60.0f));
  for (int i = 0; i < frames; ++i) e.step();
}

}  // namespace coretest
