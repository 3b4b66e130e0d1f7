/*
 * Implements the scene tree: activation, reparenting, the composed transform and the lookup used
 * while copying templates. An activation change runs in two passes, first rewriting the flags of
 * the affected subtree and then calling onEnable or onDisable, and reparenting ends in the same
 * path because a new parent can change the effective state. World transforms are not stored; each
 * query walks up the parents, so its cost grows with depth.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string_view n) : name(n), engine_(&engine) {}

// The raw pointer is taken first because the move leaves `c` empty; the engine owns the component
// and this list only refers to it.
void GameObject::attach(std::unique_ptr<Component> c) {
  components_.push_back(c.get());
  engine_->registerComponent(std::move(c), this);
}

// Activation -----------------------------------------------------------------------------

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  updateActivation();
}

// Under an inactive parent, setActive changes only activeSelf_: the effective state stays false,
// so this returns without callbacks.
void GameObject::updateActivation() {
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;
  // Flags of the whole subtree first, so callbacks see a consistent hierarchy.
  refreshActive(parentActive);
  notifyActivation(now);
}

void GameObject::refreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  if (now == activeInHierarchy_) return;  // this subtree keeps its state
  activeInHierarchy_ = now;
  for (GameObject* c : children_) c->refreshActive(now);
}

void GameObject::notifyActivation(bool active) {
  // A callback may already have changed this subtree again; it then notified it itself.
  if (activeInHierarchy_ != active) return;
  if (!active) engine_->routines().stopAllOnObjectTree(this);
  // Index loops: a callback may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c->awoken_) continue;  // still being built: endBuild delivers onEnable
    if (active && !c->enabledCalled_ && activeInHierarchy_) {
      // Set before the call, since onEnable may itself call setActive(false): the nested pass then
      // sees true and delivers onDisable, and this loop skips the remaining components because
      // activeInHierarchy_ is false.
      c->enabledCalled_ = true;
      c->onEnable();
    } else if (!active && c->enabledCalled_ && !activeInHierarchy_) {
      c->enabledCalled_ = false;
      c->onDisable();
    }
  }
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->notifyActivation(active);
}

// Hierarchy ------------------------------------------------------------------------------

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  // Starts at the new parent itself, so passing this object is also refused.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) {
      engine_->log().warning("setParent would make a cycle; ignored");
      return;
    }
  Vec3 worldPos{}, worldScale{};
  Quat worldRot{};
  // The world values must be read while the old parent is still linked, as they are composed
  // through it.
  if (keepWorld) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  if (parent_) {
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
      if (sib[i] == this) {
        sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
    // A world scale of 2 under a parent scale of 4 gives a local 0.5; a zero parent axis keeps the
    // world value instead of dividing.
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  updateActivation();
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

GameObject* GameObject::findChild(std::string_view n) const {
  for (GameObject* c : children_)
    if (c->name == n) return c;
  return nullptr;
}

int GameObject::siblingIndex() const {
  if (!parent_) return static_cast<int>(serial_);
  for (std::size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i] == this) return static_cast<int>(i);
  return 0;
}

// Transform ------------------------------------------------------------------------------

namespace {
Vec3 mul(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
// A zero scale axis yields 0, since the flattened coordinate cannot be recovered.
Vec3 divSafe(Vec3 a, Vec3 b) {
  auto d = [](float x, float y) { return y != 0 ? x / y : 0.0f; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

// Scale, then rotate, then translate, then the same for each ancestor: x = 3 with scale 2, no
// rotation and offset 1 gives 7.
Vec3 GameObject::transformPoint(Vec3 local) const {
  Vec3 p = localRotation.rotate(mul(local, localScale)) + localPosition;
  return parent_ ? parent_->transformPoint(p) : p;
}

// Undoes the outermost ancestor first, then offset, rotation and scale: 7 goes back to (7 - 1) / 2
// = 3. Quat::inverse only negates x, y and z, so rotations must have unit length.
Vec3 GameObject::inverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
  return divSafe(localRotation.inverse().rotate(p - localPosition), localScale);
}

Vec3 GameObject::position() const {
  return parent_ ? parent_->transformPoint(localPosition) : localPosition;
}

void GameObject::setPosition(Vec3 world) {
  localPosition = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat GameObject::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void GameObject::setRotation(Quat world) {
  // World is parent * local, so the parent's inverse has to multiply from the left.
  localRotation = parent_ ? parent_->rotation().inverse() * world : world;
}

Vec3 GameObject::lossyScale() const {
  return parent_ ? mul(parent_->lossyScale(), localScale) : localScale;
}

// CloneMap -------------------------------------------------------------------------------

GameObject* CloneMap::map(GameObject* original) const {
  auto it = objects.find(original);
  return it == objects.end() ? original : it->second;
}

// mapAs downcasts this result with static_cast, so an entry must pair a component with a copy of
// the same type.
Component* CloneMap::map(Component* original) const {
  auto it = components.find(original);
  return it == components.end() ? original : it->second;
}

}  // namespace platform
