#include "core/ObjectPoolManager.h"

#include <string>

#include "core/IPoolObject.h"

void ObjectPoolManager::awake() {
  Singleton::awake();
  poolDictionary.clear();
  for (const Pool& pool : pools) {
    // A pool without copies could hand nothing out, and a repeated tag would hide the
    // first pool's copies: both are content mistakes, reported and left out.
    if (!pool.prefab || pool.size < 1) {
      engine().log().warning("Pool " + pool.tag + " has no template or no copies; skipped");
      continue;
    }
    if (poolDictionary.count(pool.tag)) {
      engine().log().warning("Pool " + pool.tag + " is configured twice; the first is kept");
      continue;
    }
    // A template in play would be one more visible, colliding object; it only serves copying.
    if (pool.prefab->activeSelf()) pool.prefab->setActive(false);
    Queue queue;
    queue.items.reserve(static_cast<std::size_t>(pool.size));
    for (int i = 0; i < pool.size; ++i) {
      platform::GameObject* copy = engine().instantiate(*pool.prefab, gameObject());
      copy->setActive(false);
      queue.items.push_back(copy);
    }
    poolDictionary.emplace(pool.tag, std::move(queue));
  }
}

void ObjectPoolManager::warnMissing(std::string_view tag) {
  std::string text = "Pool with tag";
  text.append(tag);
  text += " does not exist ";
  engine().log().warning(text);
}

platform::GameObject* ObjectPoolManager::SpawnFromPool(std::string_view tag,
                                                       platform::Vec3 position,
                                                       platform::Quat rotation) {
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end()) {
    warnMissing(tag);
    return nullptr;
  }
  Queue& q = it->second;
  platform::GameObject* copy = q.items[q.head];
  // Activation first: its handlers see the copy where it was.
  copy->setActive(true);
  copy->setPosition(position);
  copy->setRotation(rotation);
  for (platform::Component* c : copy->components())
    if (auto* pooled = dynamic_cast<IPoolObject*>(c)) {
      pooled->onSpawned();
      break;
    }
  q.head = (q.head + 1) % q.items.size();  // back at the tail
  return copy;
}

std::vector<platform::GameObject*> ObjectPoolManager::getWholeList(std::string_view tag) {
  std::vector<platform::GameObject*> list;
  auto it = poolDictionary.find(tag);
  if (it == poolDictionary.end()) {
    warnMissing(tag);
    return list;
  }
  const Queue& q = it->second;
  list.reserve(q.items.size());
  for (std::size_t i = 0; i < q.items.size(); ++i)
    list.push_back(q.items[(q.head + i) % q.items.size()]);
  return list;
}

void ObjectPoolManager::DisableAll(std::string_view tag) {
  for (platform::GameObject* copy : getWholeList(tag)) copy->setActive(false);
}
