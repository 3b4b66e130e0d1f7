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
#include "support/Modes.h"
#include "support/PlayScreenFixture.h"

namespace runtest {

using Mode = CentralModeManager::PlayMode;

class RunScreen : public testsupport::PlayScreenFixture {
 protected:
  // Only what happens after the screen's first frame.
  void SetUp() override {
    PlayScreenFixture::SetUp();
    recorder.clear();
  }

  float now() const { return engine.clock().time(); }

  void setMode(Mode m) { setUpMode(*CentralModeManager::Instance(engine), m); }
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
