#pragma once
// Components: behaviour attached to a scene object. The engine calls the hooks in the
// fixed frame order (see Engine.h); game components derive from Behaviour<T>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Method.h"

namespace platform {

class Engine;
class GameObject;
class TriggerVolume;
class CloneMap;
struct Wait;

// What a component needs from the screen it is on, stated by the component and checked once
// when the screen is built (after every awake, so each manager's Instance is set). After
// that the code relies on it instead of testing for it at every use.
class Needs {
 public:
  void require(bool met, const Component& who, std::string_view what);
  const std::vector<std::string>& unmet() const { return unmet_; }

 private:
  std::vector<std::string> unmet_;
};

class Component {
 public:
  virtual ~Component() = default;

  GameObject* gameObject() const { return gameObject_; }
  Engine& engine() const { return *engine_; }

  // Disabled components get no each-frame callback; their timed calls still run.
  bool enabled = true;
  bool isActiveAndEnabled() const;

  // Hooks, in the order the engine calls them.
  virtual void awake() {}      // at creation (addComponent, instantiate, or endBuild)
  virtual void start() {}      // once, before the first update
  virtual void update() {}     // each frame, when enabled on an active object
  virtual void onEnable() {}   // object became active in the hierarchy
  virtual void onDisable() {}  // object stopped being active in the hierarchy
  virtual void onTriggerEnter(TriggerVolume& /*other*/) {}
  virtual void validate(Needs& /*needs*/) const {
  }  // see Needs  // a volume on this object met `other`

  // Timed calls of this component's own operations, keyed by (this, name); `name` must
  // outlive the call (a string literal). They follow game time.
  template <class T>
  void invoke(const char* name, float delay, void (T::*m)()) {
    scheduleCall(name, delay, -1.0f, Callback::of(static_cast<T*>(this), m));
  }
  template <class T>
  void invokeRepeating(const char* name, float firstDelay, float period, void (T::*m)()) {
    scheduleCall(name, firstDelay, period, Callback::of(static_cast<T*>(this), m));
  }
  void cancelInvoke(const char* name);
  void cancelAllInvokes();
  bool isInvoking(const char* name) const;

  // Hooks for the engine and for copying templates.
  virtual std::unique_ptr<Component> cloneComponent() const = 0;
  virtual void remapReferences(const CloneMap& /*map*/) {}

 private:
  friend class GameObject;
  friend class Engine;
  void scheduleCall(const char* name, float delay, float period, Callback cb);
  GameObject* gameObject_ = nullptr;
  Engine* engine_ = nullptr;
  bool started_ = false;
  bool awoken_ = false;         // awake has run
  bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
};

// Base for every concrete component: supplies the copy used when a template is instantiated.
// Copies keep their fields verbatim; references into the template are fixed in remapReferences.
template <class T>
class Behaviour : public Component {
 public:
  std::unique_ptr<Component> cloneComponent() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace platform
