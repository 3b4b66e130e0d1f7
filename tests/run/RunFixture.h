#pragma once
// The whole play screen as the content builds it, with an event recorder and helpers to
// reach the run phase's objects and to run game time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "match/InterLevelManager.h"
#include "platform/Engine.h"

namespace runtest {

using Mode = CentralModeManager::PlayMode;

struct Recorded {
  std::string type, key, text, second;
};

struct Recorder : platform::EventListener {
  std::vector<Recorded> events;
  void onEvent(const platform::Event& e) override {
    events.push_back(
        {std::string(e.type), std::string(e.a.key), std::string(e.a.text), std::string(e.b.text)});
  }
  // Events of a type whose first or second field reads `text` (any text when empty).
  int count(std::string_view type, std::string_view text = {}) const {
    int n = 0;
    for (const auto& e : events)
      if (e.type == type && (text.empty() || e.text == text || e.second == text)) ++n;
    return n;
  }
};

class RunScreen : public ::testing::Test {
 protected:
  platform::Engine engine{7};
  content::PlayScreen screen{engine};
  Recorder rec;

  void SetUp() override {
    content::buildPlayScreen(screen);
    engine.step();
    engine.subscribe(&rec);
  }
  void TearDown() override { engine.unsubscribe(&rec); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step();
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60.0f))); }
  float now() const { return engine.clock().time(); }

  void setMode(Mode m) { CentralModeManager::Instance(engine)->SetMode(m); }
  Mode mode() const { return CentralModeManager::Instance(engine)->playMode; }
  void difficulty(int level) {
    InterLevelManager::Instance(engine)->DifficultyLevel =
        static_cast<InterLevelManager::Level>(level);
  }
  // A level outside the table: the spawner sends nobody.
  void noDefenders() { difficulty(9); }

  ObjectPoolManager::Queue& pool(const char* tag) {
    return ObjectPoolManager::Instance(engine)->poolDictionary.find(tag)->second;
  }
  // The copy handed out by the latest spawn of a pool.
  platform::GameObject* latest(const char* tag) {
    auto& q = pool(tag);
    return q.items[(q.head + q.items.size() - 1) % q.items.size()];
  }
  int activeCopies(const char* tag) {
    int n = 0;
    for (auto* o : pool(tag).items) n += o->activeInHierarchy();
    return n;
  }
  platform::TriggerVolume& volumeNamed(std::string_view name) {
    return *engine.find(name)->getComponent<platform::TriggerVolume>();
  }
  platform::TriggerVolume& playerBody() {
    for (const auto& o : engine.objects())
      if (o->tag == "Player")
        if (auto* v = o->getComponent<platform::TriggerVolume>()) return *v;
    ADD_FAILURE() << "no player body";
    return volumeNamed("EnemyDestroyer");
  }
};

}  // namespace runtest
