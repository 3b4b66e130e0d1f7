#pragma once
// The whole play screen as the content builds it, with every event recorded and the ways a
// test reaches it: its panels, its buttons and game time.
#include <gtest/gtest.h>

#include <string_view>

#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "platform/Engine.h"
#include "support/EventRecorder.h"

namespace testsupport {

class PlayScreenFixture : public ::testing::Test {
 protected:
  using Mode = CentralModeManager::PlayMode;

  platform::Engine engine{7};
  content::PlayScreen screen{engine};
  EventRecorder recorder;

  void SetUp() override {
    engine.subscribe(&recorder);
    content::buildPlayScreen(screen);
    engine.step();  // before-first-frame callbacks
  }
  void TearDown() override { engine.unsubscribe(&recorder); }

  CentralModeManager& modes() { return *CentralModeManager::Instance(engine); }
  platform::GameObject* panel(const char* name) { return screen.panel(name); }
  bool shown(const char* name) {
    platform::GameObject* p = panel(name);
    return p && p->activeInHierarchy();
  }
  // Presses the active, interactable button bound to `binding`; false when there is none.
  bool tap(std::string_view binding) {
    platform::Button* b = engine.ui().findTappable(binding);
    if (!b) return false;
    b->click();
    return true;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  void runFor(float seconds) { frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace testsupport
