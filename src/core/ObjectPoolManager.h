#pragma once
// Tag-keyed pools of recycled objects. Every copy is made once, in awake, as a child of
// this component's object; a spawn takes the least recently spawned copy, activates it
// (before moving it, so activation handlers see the old place), places it, calls its
// IPoolObject::onSpawned and puts it back at the tail. When all copies are in play the
// oldest is reused: a pool's size bounds how many of a kind are visible at once.
//
// Content convention: ObjectPoolManager is made by the core content; each subsystem that
// owns pooled objects appends its Pool entries to `pools` in its own buildX (find the
// manager with s.need<ObjectPoolManager>()). The pools are filled at
// endBuild's awake, after every buildX and wireX. Keep templates inactive and out of play;
// copies wake inside this awake, before managers created later have set their Instance,
// so pool objects should look instances up in start() or onSpawned().
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/Engine.h"

class ObjectPoolManager : public Singleton<ObjectPoolManager> {
 public:
  struct Pool {
    std::string tag;                         // unique key callers use
    platform::GameObject* prefab = nullptr;  // the template copied (`template` is a keyword)
    int size = 1;                            // copies made; at least 1
  };
  // A fixed ring standing for the first-in-first-out queue: the head is the next copy to
  // hand out, and a spawn moves the head on, which is the same as dequeue + enqueue.
  struct Queue {
    std::vector<platform::GameObject*> items;
    std::size_t head = 0;
  };

  std::vector<Pool> pools;
  std::map<std::string, Queue, std::less<>> poolDictionary;

  void awake() override;

  // nullptr (and a warning) for a tag without a pool.
  platform::GameObject* SpawnFromPool(std::string_view tag, platform::Vec3 position,
                                      platform::Quat rotation);
  // All copies in queue order, head (next reused) first; empty (and a warning) for a tag
  // without a pool. Allocates the returned array.
  std::vector<platform::GameObject*> getWholeList(std::string_view tag);
  void DisableAll(std::string_view tag);

 private:
  void warnMissing(std::string_view tag);
};
