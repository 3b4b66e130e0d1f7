// The pools are sized for play: over whole runs at the hardest level, no copy that is still
// in play (active) is ever handed out again.
#include <gtest/gtest.h>

#include <map>

#include "RunFixture.h"
#include "run/PlayerCollision.h"
#include "run/PoolEffect.h"

namespace {
using runtest::Mode;

class PoolSizes : public runtest::RunScreen {
 protected:
  // Effects stay active once spawned; they are in play while their particles play.
  bool inPlay(platform::GameObject* o) {
    if (!o->activeInHierarchy()) return false;
    auto* effect = o->getComponent<PoolEffect>();
    return !effect || effect->particleSystem->isPlaying(now());
  }
};

TEST_F(PoolSizes, NoCopyInPlayIsReused) {
  difficulty(3);
  playerBody().gameObject()->getComponent<PlayerCollision>()->clsnEnabled = false;
  const char* tags[] = {"enemy", "gold", "silver", "bronze", "flash", "collisionPuff"};
  std::map<std::string, int> mostActive;
  for (int run = 0; run < 3; ++run) {
    setMode(Mode::StartRun);
    setMode(Mode::Run);
    while (mode() == Mode::Run) {
      std::map<std::string, std::vector<bool>> wasActive;
      std::map<std::string, std::size_t> head;
      for (const char* t : tags) {
        for (auto* o : pool(t).items) wasActive[t].push_back(inPlay(o));
        head[t] = pool(t).head;
      }
      engine.step();
      for (const char* t : tags) {
        auto& q = pool(t);
        const std::size_t n = q.items.size(), spawned = (q.head + n - head[t]) % n;
        for (std::size_t i = 0; i < spawned; ++i)
          EXPECT_FALSE(wasActive[t][(head[t] + i) % n]) << t << " copy reused while in play";
        int live = 0;
        for (auto* o : q.items) live += inPlay(o);
        mostActive[t] = std::max(mostActive[t], live);
      }
    }
    ASSERT_EQ(mode(), Mode::Goal);
  }
  EXPECT_GE(mostActive["enemy"], 3);
  EXPECT_GE(mostActive["bronze"], 2);
  EXPECT_GE(mostActive["flash"], 4);
}

}  // namespace
