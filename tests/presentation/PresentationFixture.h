#pragma once
// A play screen built by the real content setup, with every event and every opened link
// recorded, and taps that reach buttons the way the script runner's `tap` does.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "platform/Engine.h"
#include "presentation/DressManager.h"
#include "presentation/SoundManager.h"
#include "presentation/UIManager.h"

struct RecordedEvent {
  std::string type, first, second;  // the texts of the event's two fields
};

struct EventRecorder : platform::EventListener {
  std::vector<RecordedEvent> events;
  void onEvent(const platform::Event& e) override {
    events.push_back({std::string(e.type), std::string(e.a.text), std::string(e.b.text)});
  }
  // Events of `type` with `text` in either field (any text when empty).
  int count(std::string_view type, std::string_view text = {}) const {
    int n = 0;
    for (const auto& e : events)
      if (e.type == type && (text.empty() || e.first == text || e.second == text)) ++n;
    return n;
  }
};

struct LinkRecorder : platform::LinkOpener {
  std::vector<std::string> opened;
  void open(std::string_view url) override { opened.emplace_back(url); }
};

class PresentationFixture : public ::testing::Test {
 protected:
  using Mode = CentralModeManager::PlayMode;

  platform::Engine engine{7};
  content::PlayScreen screen{engine};
  EventRecorder recorder;
  LinkRecorder links;

  // Runs before the screen is built, as an earlier session's preferences would be.
  virtual void presetPreferences() {}

  void SetUp() override {
    presetPreferences();
    engine.subscribe(&recorder);
    engine.setLinkOpener(&links);
    content::buildPlayScreen(screen);
    engine.step();  // before-first-frame callbacks
  }
  void TearDown() override { engine.unsubscribe(&recorder); }

  CentralModeManager& modes() { return *CentralModeManager::Instance(engine); }
  UIManager& ui() { return *UIManager::Instance(engine); }
  DressManager& dress() { return *DressManager::Instance(engine); }
  SoundManager& sound() { return *SoundManager::Instance(engine); }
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
  void runFor(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) engine.step();
  }

  // The main textures of a figure's body (child 3) and head (child 2).
  static std::string bodyOf(const platform::GameObject* figure) { return textureOf(figure, 3); }
  static std::string headOf(const platform::GameObject* figure) { return textureOf(figure, 2); }
  static std::string textureOf(const platform::GameObject* figure, int child) {
    const platform::GameObject* part = figure ? figure->child(child) : nullptr;
    const auto* r = part ? part->getComponentInChildren<platform::MeshRenderer>() : nullptr;
    return r ? r->material.mainTexture : std::string("<none>");
  }
};
