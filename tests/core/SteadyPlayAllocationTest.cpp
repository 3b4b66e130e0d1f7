// Steady play allocates nothing on the heap: the swipe handler, pool spawns and mode changes
// are checked with a counting global allocator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "CoreFixture.h"
#include "core/CentralModeManager.h"
#include "core/IPoolObject.h"
#include "core/ObjectPoolManager.h"
#include "core/TouchInputManager.h"

namespace {
bool counting = false;
int allocations = 0;
}  // namespace

void* operator new(std::size_t n) {
  if (counting) ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  return operator new(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

class Quiet : public platform::Behaviour<Quiet>, public IPoolObject {
 public:
  int spawned = 0;
  void onSpawned() override { ++spawned; }
};

struct Counting {
  Counting() { allocations = 0, counting = true; }
  ~Counting() { counting = false; }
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
  engine.endBuild();
  engine.step();

  {
    Counting c;
    for (int i = 0; i < 50; ++i) {
      touch->onDrag({360.0f + static_cast<float>(i), 500.0f + static_cast<float>(i % 7)},
                    {360, 500});
      pools->SpawnFromPool("flash", {static_cast<float>(i), 0, 0}, platform::Quat::identity());
      central->SetMode(CentralModeManager::PlayMode::Run);
      central->SetMode(CentralModeManager::PlayMode::collison);
      central->SetMode(CentralModeManager::PlayMode::resumeRun);
    }
    EXPECT_EQ(allocations, 0);
  }
}

}  // namespace
