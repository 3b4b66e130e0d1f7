#pragma once
// The real play screen, with every event recorded, and helpers that take a round to its
// shooting phases the way the game does: a short run (no tackles) that ends in Goal, or the
// opponent's run-up that ends in Defend.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "core/TouchInputManager.h"
#include "goalkeeping/GoalManager.h"
#include "match/InterLevelManager.h"
#include "platform/Engine.h"
#include "player/Ball.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "run/GroundManager.h"
#include "run/PlayerCollision.h"
#include "support/Modes.h"
#include "support/PlayScreenFixture.h"

namespace playertest {

using Mode = CentralModeManager::PlayMode;
using Dir = TouchInputManager::Direction;
using Level = InterLevelManager::Level;

class PlayScreenTest : public testsupport::PlayScreenFixture {
 protected:
  PlayerManager& pm() { return *PlayerManager::Instance(engine); }
  Player& player() { return *pm().player; }
  Ball& ball() { return *pm().ball; }
  GoalManager& goal() { return *GoalManager::Instance(engine); }
  platform::Animator& rig() { return *pm().animator; }
  platform::Animator& avatar() { return *player().animator; }
  platform::Animator& keeper() { return *goal().animator; }
  Mode mode() { return modes().playMode; }
  void setLevel(Level l) { InterLevelManager::Instance(engine)->DifficultyLevel = l; }
  float now() { return engine.clock().time(); }

  // Steps until `done` holds; false if it did not within `seconds`.
  bool runUntil(const std::function<bool()>& done, float seconds = 20) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      engine.step();
    }
    return done();
  }
  // A swipe as the swipe input hands it on: the last direction is kept, then routed.
  void swipe(Dir d) {
    TouchInputManager::Instance(engine)->CurrentDir = d;
    modes().handleInput(d);
  }

  // A short run without tackles, from distance 16, ending in Goal with the goal where the
  // run's approach leaves it.
  void runToGoal() {
    for (auto& o : engine.objects())
      if (auto* c = o->getComponent<PlayerCollision>()) c->clsnEnabled = false;
    setUpMode(modes(), Mode::Run);
    GroundManager::Instance(engine)->GoalDistance(16);
    ASSERT_TRUE(runUntil([&] { return mode() == Mode::Goal; }, 10));
  }
  // The opponent's turn, then Defend after its interlude.
  void runToDefend() {
    setUpMode(modes(), Mode::startEnemyRun);
    ASSERT_TRUE(runUntil([&] { return mode() == Mode::Defend; }, 5));
  }
  bool clockRunning() { return player().clockRunning(); }
};

}  // namespace playertest
