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

namespace coretest {

struct Recorded {
  std::string type, key, text;
  std::string second;  // the second field's text (a log line's text)
};

struct Recorder : platform::EventListener {
  std::vector<Recorded> events;
  void onEvent(const platform::Event& e) override {
    events.push_back(
        {std::string(e.type), std::string(e.a.key), std::string(e.a.text), std::string(e.b.text)});
  }
  int count(std::string_view type, std::string_view text = {}) const {
    int n = 0;
    for (const auto& e : events)
      if (e.type == type && (text.empty() || e.text == text || e.second == text)) ++n;
    return n;
  }
  std::vector<std::string> texts(std::string_view type) const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.type == type) out.push_back(e.text);
    return out;
  }
};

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
