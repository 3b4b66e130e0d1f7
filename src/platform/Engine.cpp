/*
 * Brings components to life, drives them frame by frame and reports what happens to subscribed
 * listeners. A new component passes through registerComponent, which wakes it at once unless a
 * screen is being built or a template copied; then endBuild or instantiate wakes the whole batch,
 * every awake before the first onEnable. From there step() calls start and update, after the clock
 * has moved and the timed calls and routines have run. Preference writes, time scale changes and
 * log lines all go out through emit, which calls the listeners synchronously.
 */
#include "platform/Engine.h"

#include <cstdio>

namespace platform {

namespace {

// Reports every write as a "pref" event, so the headless log shows what the game saved.
class ReportingPreferenceStore : public PreferenceStore {
 public:
  ReportingPreferenceStore(Engine& e, std::unique_ptr<PreferenceStore> inner)
      : engine_(e), inner_(std::move(inner)) {}
  bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
  int getInt(std::string_view key, int fallback) const override {
    return inner_->getInt(key, fallback);
  }
  // Writes before emitting, so a listener that reads the key back already sees the new value.
  void setInt(std::string_view key, int value) override {
    inner_->setInt(key, value);
    engine_.emit("pref", EventField::str("key", key), EventField::num("value", value));
  }
  void flush() override { inner_->flush(); }
  PreferenceStore& inner() { return *inner_; }

 private:
  Engine& engine_;
  std::unique_ptr<PreferenceStore> inner_;
};

}  // namespace

std::uint64_t Engine::nextSerial() {
  static std::uint64_t made = 0;
  return ++made;
}

Engine::Engine(std::uint64_t seed)
    : random_(seed),
      log_(*this),
      localAds_(*this),
      localAnalytics_(*this),
      loggingLinkOpener_(*this),
      videoAds_(&localAds_),
      interstitialAds_(&localAds_),
      analytics_(&localAnalytics_),
      linkOpener_(&loggingLinkOpener_) {
  // The clock is built without an engine; until this is set, setTimeScale changes the scale but
  // emits nothing.
  clock_.engine_ = this;
  routines_.setLog(&log_);
  prefs_ =
      std::make_unique<ReportingPreferenceStore>(*this, std::make_unique<MemoryPreferenceStore>());
  objects_.reserve(4096);
  components_.reserve(8192);
  animators_.reserve(256);
}

Engine::~Engine() {
  // What changed since the last frame is saved before anything goes.
  prefs_->flush();
  settings_.store().flush();
  // Components first, while the systems they unregister from are still alive.
  components_.clear();
  // Objects go after the components, so a component's destructor can still reach its gameObject().
  objects_.clear();
}

GameObject* Engine::createObject(std::string_view name, GameObject* parent) {
  auto o = std::make_unique<GameObject>(*this, name);
  GameObject* raw = o.get();
  // Objects are not removed before the engine ends, so the index in objects_ is also a unique
  // creation number.
  raw->serial_ = static_cast<std::uint32_t>(objects_.size());
  objects_.push_back(std::move(o));
  if (parent) raw->setParent(parent);
  return raw;
}

// Copies depth-first, parent before children, and records each original with its copy in `map`.
// References still point into the template until instantiate remaps them, which has to wait for
// the whole tree because a component may refer to a later sibling.
GameObject* Engine::copyTree(const GameObject& src, GameObject* parent, CloneMap& map) {
  GameObject* o = createObject(src.name, nullptr);
  o->tag = src.tag;
  o->localPosition = src.localPosition;
  o->localRotation = src.localRotation;
  o->localScale = src.localScale;
  if (!src.activeSelf()) o->setActive(false);
  if (parent) o->setParent(parent);
  map.objects[&src] = o;
  for (Component* c : src.components()) {
    std::unique_ptr<Component> copy = c->cloneComponent();
    Component* raw = copy.get();
    map.components[c] = raw;
    o->attach(std::move(copy));
  }
  for (int i = 0; i < src.childCount(); ++i) copyTree(*src.child(i), o, map);
  return o;
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
  CloneMap map;
  std::size_t first = components_.size();
  // While this is above 0, registerComponent leaves the copies asleep, so no awake sees a
  // half-copied tree or an unmapped reference.
  ++holdWake_;
  GameObject* root = copyTree(original, parent, map);
  for (std::size_t i = first; i < components_.size(); ++i) components_[i]->remapReferences(map);
  --holdWake_;
  if (!building_ && holdWake_ == 0) {
    // The end is fixed before any awake runs. With 10 components present and 3 copied, the loops
    // cover 10 to 12; one that an awake adds at 13 has already been woken by registerComponent.
    std::size_t end = components_.size();
    for (std::size_t i = first; i < end; ++i) {
      Component* c = components_[i].get();
      if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
      }
    }
    for (std::size_t i = first; i < end; ++i) enableIfActive(components_[i].get());
  }
  return root;
}

GameObject* Engine::find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name == name) return o.get();
  return nullptr;
}

void Engine::beginBuild() {
  // Builds don't nest: a second beginBuild is ignored, and the first endBuild ends the build.
  if (building_) return;
  building_ = true;
  firstUnwoken_ = components_.size();
}

void Engine::endBuild() {
  if (!building_) return;
  // Cleared before the loops, so a component added by an awake is woken at once. The loops reach
  // it too, since they re-read the size, but awoken_ and enabledCalled_ keep its hooks from
  // running twice.
  building_ = false;
  // Every awake first, so each manager's Instance is set before any onEnable runs.
  for (std::size_t i = firstUnwoken_; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->awoken_) continue;
    c->awoken_ = true;
    c->awake();
  }
  for (std::size_t i = firstUnwoken_; i < components_.size(); ++i)
    enableIfActive(components_[i].get());
  firstUnwoken_ = components_.size();
}

std::vector<std::string> Engine::validate() const {
  Needs needs;
  for (const auto& c : components_) c->validate(needs);
  return needs.unmet();
}

void Engine::registerComponent(std::unique_ptr<Component> c, GameObject* owner) {
  c->gameObject_ = owner;
  c->engine_ = this;
  // A cloned component arrives with its original's flags, so they are reset here; otherwise a copy
  // of a woken template would never get its own awake or start.
  c->started_ = false;
  c->awoken_ = false;
  c->enabledCalled_ = false;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  if (dynamic_cast<Button*>(raw)) ui_.add(static_cast<Button*>(raw));
  if (!building_ && holdWake_ == 0) wake(raw);
}

void Engine::wake(Component* c) {
  if (!c->awoken_) {
    // Set before the call, so that waking the component again from inside its awake cannot repeat
    // it.
    c->awoken_ = true;
    c->awake();
  }
  enableIfActive(c);
}

void Engine::enableIfActive(Component* c) {
  if (c->awoken_ && !c->enabledCalled_ && c->gameObject_ && c->gameObject_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->onEnable();
  }
}

void Engine::objectDeactivated(GameObject* root) {
  routines_.stopAllOnObjectTree(root);
}

void Engine::step() {
  ++frame_;
  routines_.beginFrame();
  ui_.routeQueued();                   // 1
  localAds_.deliverEnd();              //   an ad ended by a replayed tap on its button
  clock_.advance();                    // 2
  scheduler_.runDue(clock_.time());    // 3
  routines_.resumeDue(clock_.time());  // 4
  // Counted after timed calls and routines, so what they create is updated this frame, while what
  // an update creates waits for the next. During a build the components added since beginBuild are
  // left out.
  std::size_t n = building_ ? firstUnwoken_ : components_.size();
  for (std::size_t i = 0; i < n; ++i) {  // 5
    // Fetched by index each time, because an update may add components and make the vector
    // reallocate.
    Component* c = components_[i].get();
    if (!c->awoken_ || !c->isActiveAndEnabled()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->start();
      // start may have disabled the component or deactivated its object, in which case update must
      // not follow.
      if (!c->isActiveAndEnabled()) continue;
    }
    c->update();
  }
  for (std::size_t i = 0; i < animators_.size(); ++i) {  // 6
    Animator* a = animators_[i];
    if (!a->isActiveAndEnabled()) continue;
    // Animators on unscaled time keep moving when the time scale is 0.
    a->advance(a->useUnscaledTime ? clock_.unscaledDeltaTime() : clock_.deltaTime());
  }
  contacts_.step();    // 7
  localAds_.update();  // 8: results arrive on the main loop
  // 9: the frame's changes saved, one write a store, outside every game callback. A kill
  // after the frame keeps them.
  prefs_->flush();
  settings_.store().flush();
}

// Takes the bare store and adds the reporting wrapper itself; null gives an in-memory store.
// References obtained earlier from prefs() or preferenceStorage() dangle after this call.
void Engine::setPreferences(std::unique_ptr<PreferenceStore> store) {
  if (!store) store = std::make_unique<MemoryPreferenceStore>();
  prefs_ = std::make_unique<ReportingPreferenceStore>(*this, std::move(store));
}

PreferenceStore& Engine::preferenceStorage() {
  // The cast holds because the constructor and setPreferences both put a ReportingPreferenceStore
  // in prefs_; any new assignment must do the same.
  return static_cast<ReportingPreferenceStore&>(*prefs_).inner();
}

bool Engine::subscribe(EventListener* listener) {
  // Duplicates are looked for before the room is checked, so a listener already present gets true
  // even when all 8 places are taken.
  for (std::size_t i = 0; i < listenerCount_; ++i)
    if (listeners_[i] == listener) return true;
  if (!listener || listenerCount_ == kMaxListeners) return false;
  listeners_[listenerCount_++] = listener;
  return true;
}

void Engine::unsubscribe(EventListener* listener) {
  for (std::size_t i = 0; i < listenerCount_; ++i) {
    if (listeners_[i] != listener) continue;
    // Closes the gap by shifting, not swapping, to keep the order of subscription: removing B from
    // A, B, C leaves A, C.
    for (std::size_t j = i + 1; j < listenerCount_; ++j) listeners_[j - 1] = listeners_[j];
    listeners_[--listenerCount_] = nullptr;
    return;
  }
}

void Engine::emit(std::string_view type, EventField a, EventField b) {
  // The event holds string views into the caller's data, so a listener that keeps any text must
  // copy it before returning.
  const Event e{type, a, b};
  for (std::size_t i = 0; i < listenerCount_; ++i) listeners_[i]->onEvent(e);
}

void Engine::logWarning(void* engine, std::string_view message) {
  if (engine) static_cast<Engine*>(engine)->log().warning(message);
}

void Engine::addAnimator(Animator* a) {
  // A second entry would advance the animator twice a frame.
  for (Animator* x : animators_)
    if (x == a) return;
  animators_.push_back(a);
}

void Engine::removeAnimator(Animator* a) {
  for (std::size_t i = 0; i < animators_.size(); ++i)
    if (animators_[i] == a) {
      animators_.erase(animators_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// Clock.

void GameClock::setTimeScale(float scale) {
  // Infinity is caught here and becomes 0, not the maximum; a finite 250 is capped to 100 below.
  if (!std::isfinite(scale) || scale < 0) scale = 0;
  if (scale > kMaxTimeScale) scale = kMaxTimeScale;
  // Compares the clamped value, so asking for 250 when the scale is already 100 emits nothing.
  if (scale == timeScale_) return;
  timeScale_ = scale;
  if (engine_) engine_->emit("timescale", EventField::num("value", scale));
}

void GameClock::advance() {
  // At a scale of 0.5 a frame adds 1/120 s to game time and 1/60 s to unscaled time. The sums are
  // kept in double and rounded to float only for the readers, so rounding does not build up.
  double dt = static_cast<double>(kStep) * timeScale_;
  exactTime_ += dt;
  exactUnscaled_ += kStep;
  deltaTime_ = static_cast<float>(dt);
  time_ = static_cast<float>(exactTime_);
  unscaledTime_ = static_cast<float>(exactUnscaled_);
}

// Log.

void Log::info(std::string_view text) {
  engine_.emit("log", EventField::str("level", "info"), EventField::str("text", text));
}

// The text is printed with an explicit length because a string_view need not end in a null
// character.
void Log::warning(std::string_view text) {
  // Without a listener nobody would see it; stderr keeps stdout clean for the event log.
  if (!engine_.hasListeners())
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(text.size()), text.data());
  engine_.emit("log", EventField::str("level", "warning"), EventField::str("text", text));
}

}  // namespace platform
