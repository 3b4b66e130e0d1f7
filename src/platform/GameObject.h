#pragma once
// Scene objects: a tree of named, tagged, activatable nodes with a transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace platform {

class GameObject {
 public:
  GameObject(Engine& engine, std::string_view name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return *engine_; }

  std::string name;
  std::string tag;

  // Activation: activating an object that became active in the hierarchy calls onEnable on
  // its components and on those of every descendant that also became active.
  void setActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }

  // Hierarchy. setParent keeps the local transform unless keepWorld is true.
  GameObject* parent() const { return parent_; }
  void setParent(GameObject* parent, bool keepWorld = false);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;                  // nullptr when out of range
  GameObject* findChild(std::string_view name) const;  // direct children only

  // Transform. Local values are relative to the parent; world values are composed.
  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
  Vec3 lossyScale() const;
  Vec3 transformPoint(Vec3 local) const;         // local point to world
  Vec3 inverseTransformPoint(Vec3 world) const;  // world point to local
  int siblingIndex() const;  // index among the parent's children (roots: creation order)

  // Components.
  template <class T, class... A>
  T* addComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const;  // self first, then depth-first
  const std::vector<Component*>& components() const { return components_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> c);
  void refreshActive(bool parentActive);  // pass 1: flags of the subtree
  void notifyActivation(bool active);     // pass 2: callbacks where the state changed
  void updateActivation();
  Engine* engine_;
  std::uint32_t serial_ = 0;  // creation order
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<Component*> components_;  // owned by the engine
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
};

template <class T>
T* GameObject::getComponentInChildren() const {
  if (auto* t = getComponent<T>()) return t;
  for (auto* c : children_)
    if (auto* t = c->getComponentInChildren<T>()) return t;
  return nullptr;
}

// Maps template objects and components to their copies while a template is instantiated.
class CloneMap {
 public:
  GameObject* map(GameObject* original) const;  // unchanged when outside the template
  Component* map(Component* original) const;
  template <class T>
  T* mapAs(T* original) const {
    return static_cast<T*>(map(static_cast<Component*>(original)));
  }
  template <class... Args>
  MethodRef<Args...> map(MethodRef<Args...> ref) const {
    ref.target = map(ref.target);
    return ref;
  }
  std::unordered_map<const GameObject*, GameObject*> objects;
  std::unordered_map<const Component*, Component*> components;
};

}  // namespace platform
