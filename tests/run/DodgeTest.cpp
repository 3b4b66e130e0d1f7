// The run's tuning as a player meets it: on VERYEASY an attentive player, who looks at the
// defenders coming and steps into a free lane in time, gets through every run untouched.
#include <gtest/gtest.h>

#include <cmath>

#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "match/InterLevelManager.h"
#include "player/PlayerManager.h"
#include "run/Enemy.h"
#include "run/EnemyManager.h"
#include "run/GroundManager.h"
#include "run/MovingObject.h"
#include "support/Modes.h"

namespace {
using Mode = CentralModeManager::PlayMode;
using Direction = TouchInputManager::Direction;

constexpr float kLookAhead = 0.9f;   // seconds: a defender this close in the own lane is a threat
constexpr int kReactionFrames = 18;  // 0.3 s from seeing the threat to the swipe

struct Attentive {
  float laneX[3];  // left, centre, right by spawn point
  float reach;     // how close across the pitch a defender touches

  // Seconds until some defender is level with the player in lane `l`, or a large number.
  float danger(const PlayerManager& pm, int l, float playerZ) const {
    float soonest = 99;
    for (platform::GameObject* o :
         ObjectPoolManager::Instance(pm.engine())->poolDictionary.find("enemy")->second.items) {
      if (!o->activeInHierarchy()) continue;
      auto* m = o->getComponent<MovingObject>();
      const platform::Vec3 p = o->position();
      const float ahead = p.z - playerZ;
      if (ahead < -1.0f) continue;
      const float speed = -std::min(m->localSpeed, -0.01f) * 50;  // units a second
      const float t = std::max(ahead, 0.0f) / speed;
      const float x = p.x + m->Xspeed * 50 * t;
      if (std::fabs(x - laneX[l]) < reach) soonest = std::min(soonest, t);
    }
    return soonest;
  }

  // One look per frame: when the own lane will be hit soon, pick the safest neighbour. The
  // step is taken a reaction time later.
  int decide(PlayerManager& pm) const {
    if (pm.animator->getBool("left") || pm.animator->getBool("right")) return 0;  // moving
    const int here = pm.PlayerPos == TrackPos::left ? 0 : pm.PlayerPos == TrackPos::center ? 1 : 2;
    const float z = pm.gameObject()->position().z;
    if (danger(pm, here, z) > kLookAhead) return 0;
    int best = here;
    float bestTime = danger(pm, here, z);
    for (int l : {here - 1, here + 1}) {
      if (l < 0 || l > 2) continue;
      const float t = danger(pm, l, z);
      if (t > bestTime) best = l, bestTime = t;
    }
    return best - here;
  }
};

class VeryEasyRun : public ::testing::TestWithParam<int> {};

TEST_P(VeryEasyRun, AttentivePlayerIsNeverTackled) {
  platform::Engine engine(static_cast<std::uint64_t>(GetParam()));
  content::PlayScreen screen(engine);
  content::buildPlayScreen(screen);
  engine.step();
  InterLevelManager::Instance(engine)->DifficultyLevel = InterLevelManager::Level::VERYEASY;

  const auto& points = EnemyManager::Instance(engine)->SpawnPoints;
  const Attentive player{
      {points[0]->position().x, points[1]->position().x, points[2]->position().x}, 0.9f};
  int defenders = 0;
  for (int run = 0; run < 3; ++run) {
    setUpMode(*CentralModeManager::Instance(engine), Mode::StartRun);
    setUpMode(*CentralModeManager::Instance(engine), Mode::Run);
    auto& q = ObjectPoolManager::Instance(engine)->poolDictionary.find("enemy")->second;
    std::size_t head = q.head;
    int pending = 0, dueAt = 0;
    for (int f = 0; f < 60 * 45 && CentralModeManager::Instance(engine)->playMode == Mode::Run;
         ++f) {
      if (pending == 0) {
        pending = player.decide(*PlayerManager::Instance(engine));
        dueAt = f + kReactionFrames;
      } else if (f >= dueAt) {
        CentralModeManager::Instance(engine)->handleInput(pending < 0 ? Direction::Left
                                                                      : Direction::Right);
        pending = 0;
      }
      engine.step();
      defenders += static_cast<int>((q.head + q.items.size() - head) % q.items.size());
      head = q.head;
    }
    ASSERT_EQ(CentralModeManager::Instance(engine)->playMode, Mode::Goal)
        << "tackled in run " << run << " at goal distance "
        << (GroundManager::Instance(engine) ? GroundManager::Instance(engine)->goalDistance : -1);
  }
  EXPECT_GT(defenders, 10);  // the runs were not empty
}

INSTANTIATE_TEST_SUITE_P(Seeds, VeryEasyRun, ::testing::Values(1, 7, 42, 2024, 31337));

}  // namespace
