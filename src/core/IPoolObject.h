#pragma once
// What a pooled copy implements: told each time ObjectPoolManager hands it out, after it
// was activated and placed, so it can reset itself for its new run.
class IPoolObject {
 public:
  virtual ~IPoolObject() = default;
  virtual void onSpawned() = 0;
};
