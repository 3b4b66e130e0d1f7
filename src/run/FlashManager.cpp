/*
 * Each tick draws a point and a size from the configured ranges and applies the size to the flash
 * the pool hands back.
 */
#include "run/FlashManager.h"

#include "core/ObjectPoolManager.h"

void FlashManager::start() {
  objectPoolManager = ObjectPoolManager::Instance(engine());
  invokeRepeating("spawnFlashLights", 0.0f, 0.1f, &FlashManager::spawnFlashLights);
}

void FlashManager::spawnFlashLights() {
  platform::Random& random = engine().random();
  const float x = random.range(xMinLimit, xMaxLimit);
  const float y = random.range(yMinLimit, yMaxLimit);
  platform::GameObject* flash =
      objectPoolManager
          ? objectPoolManager->SpawnFromPool("flash", {x, y, zLocation}, platform::Quat::identity())
          : nullptr;
  // Drawn even without a flash, so each tick takes three random numbers.
  const float s = random.range(minScale, maxScale);
  if (flash) flash->localScale = {s, s, s};
}
