#pragma once
// Keeps camera flashes going in the stands: ten a second, at random points of a fixed
// rectangle and random uniform sizes. No other component calls it.
#include "platform/Engine.h"

class ObjectPoolManager;

class FlashManager : public platform::Behaviour<FlashManager> {
 public:
  float xMinLimit = -10.0f;
  float xMaxLimit = 10.0f;
  float yMinLimit = 2.0f;
  float yMaxLimit = 8.0f;
  float zLocation = 60.0f;
  float minScale = 0.3f;
  float maxScale = 0.8f;
  ObjectPoolManager* objectPoolManager = nullptr;

  void start() override;
  void spawnFlashLights();
};
