#pragma once
// A play screen built by the real content setup, with every event recorded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "match/InterLevelManager.h"
#include "match/MatchManager.h"
#include "match/TournamentManager.h"
#include "platform/Engine.h"

struct EventRecorder : platform::EventListener {
  // Type and the field a script's `expect seen` compares (text of a log, clip of a sound).
  std::vector<std::pair<std::string, std::string>> events;
  void onEvent(const platform::Event& e) override {
    const bool second = e.type == "log" || e.type == "sound";
    events.emplace_back(std::string(e.type), std::string(second ? e.b.text : e.a.text));
  }
  int count(std::string_view type, std::string_view value = {}) const {
    int n = 0;
    for (const auto& [t, v] : events)
      if (t == type && (value.empty() || v == value)) ++n;
    return n;
  }
};

class MatchFixture : public ::testing::Test {
 protected:
  using Levels = TournamentManager::TournamentLevels;
  using Type = TournamentManager::TournamentType;
  using Level = InterLevelManager::Level;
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

  TournamentManager& tm() { return *TournamentManager::Instance(engine); }
  MatchManager& mm() { return *MatchManager::Instance(engine); }
  InterLevelManager& countries() { return *InterLevelManager::Instance(engine); }
  CentralModeManager& modes() { return *CentralModeManager::Instance(engine); }
  platform::GameObject* panel(const char* name) { return screen.panel(name); }
  bool shown(const char* name) { return panel(name) && panel(name)->activeInHierarchy(); }

  void runFor(float seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) engine.step();
  }

  // Decides the current match with the given score, as the last round would.
  void finishMatch(int player, int enemy) {
    modes().playerScore = player;
    modes().enemyScore = enemy;
    tm().matchOver();
  }
};
