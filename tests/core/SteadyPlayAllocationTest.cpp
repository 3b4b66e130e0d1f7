// Steady play allocates nothing on the heap: the swipe handler, pool spawns and mode changes
// are checked with a counting global allocator.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/CentralModeManager.h"
#include "core/IPoolObject.h"
#include "core/ObjectPoolManager.h"
#include "core/TouchInputManager.h"
#include "support/CountingAllocator.h"
#include "support/Modes.h"

namespace {

// The spawn callback only raises an integer, so a pooled object adds no allocation of its own to
// the count.
class Quiet : public platform::Behaviour<Quiet>, public IPoolObject {
 public:
  int spawned = 0;
  void onSpawned() override { ++spawned; }
};

TEST(SteadyPlay, SwipesSpawnsAndModeChangesAllocateNothing) {
  platform::Engine engine;
  engine.beginBuild();
  coretest::addPresentation(engine);
  auto* central = engine.createObject("Central")->addComponent<CentralModeManager>();
  auto* touch = engine.createObject("Touch")->addComponent<TouchInputManager>();
  touch->centralModeManager = central;
  auto* pools = engine.createObject("Pool")->addComponent<ObjectPoolManager>();
  platform::GameObject* templ = engine.createObject("Template");
  templ->addComponent<Quiet>();
  templ->setActive(false);
  pools->pools.push_back({"flash", templ, 3});
  // Creation runs here, so the touch surface's manager and the pool list must be filled in before
  // this call.
  engine.endBuild();
  // One frame passes before counting begins, which keeps first-frame work out of the result.
  engine.step();

  {
    // Counting covers this object's scope, so the allocations of the setup above are left out.
    counting::Window allocations;
    for (int i = 0; i < 50; ++i) {
      touch->onDrag({360.0f + static_cast<float>(i), 500.0f + static_cast<float>(i % 7)},
                    {360, 500});
      // Fifty spawns against a pool entry of three make the pool hand out the same objects again
      // and again, which is the case that must not allocate.
      pools->SpawnFromPool("flash", {static_cast<float>(i), 0, 0}, platform::Quat::identity());
      setUpMode(*central, CentralModeManager::PlayMode::Run);
      setUpMode(*central, CentralModeManager::PlayMode::collison);
      setUpMode(*central, CentralModeManager::PlayMode::resumeRun);
    }
    EXPECT_EQ(allocations.count(), 0);
  }
}

}  // namespace
