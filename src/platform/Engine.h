#pragma once
// The engine: owns the scene and every system, and runs one fixed frame:
//   1 route queued pointer events      5 each-frame callbacks (creation order)
//   2 advance the game clock            6 animation controllers advance, fire events
//   3 run due timed calls               7 contacts: new overlaps call both sides
//   4 resume routines whose wait ended  8 end of frame: deferred work; the backend draws
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "Animator.h"
#include "Audio.h"
#include "Clock.h"
#include "Component.h"
#include "Contacts.h"
#include "Context.h"
#include "Events.h"
#include "GameObject.h"
#include "Preferences.h"
#include "Random.h"
#include "Render.h"
#include "Routine.h"
#include "Scheduler.h"
#include "Services.h"
#include "Settings.h"
#include "Ui.h"

namespace platform {

class Engine {
 public:
  explicit Engine(std::uint64_t seed = 1);
  // Tells this engine apart from every other one made in the process (a frontend that
  // replaces its session keeps no view of the old engine's objects).
  std::uint64_t serial() const { return serial_; }
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Scene. Objects live as long as the engine.
  GameObject* createObject(std::string_view name, GameObject* parent = nullptr);
  // Deep copy of a template's hierarchy and components under `parent`. Copies run awake
  // (in hierarchy order) and, if active, onEnable, like freshly created components.
  GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject* find(std::string_view name) const;  // first object by name, or nullptr
  template <class T>
  T* findComponent() const {  // first component of type T in creation order
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  // Building a screen: between beginBuild and endBuild, added components are not woken;
  // endBuild then runs awake (and onEnable when active) for each, in creation order, as a
  // scene load does once every field and reference has been set.
  void beginBuild();
  void endBuild();
  // What the components on the screen need and do not have (see Needs); empty when clean.
  std::vector<std::string> validate() const;
  bool building() const { return building_; }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // One fixed step of 1/60 s of real time.
  void step();
  std::uint64_t frame() const { return frame_; }

  GameClock& clock() { return clock_; }
  const GameClock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  Routines& routines() { return routines_; }
  ContactSystem& contacts() { return contacts_; }
  UiSystem& ui() { return ui_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  // This engine's managers by type (each manager's Instance).
  Context& context() { return context_; }
  const Context& context() const { return context_; }

  PreferenceStore& prefs() { return *prefs_; }
  void setPreferences(std::unique_ptr<PreferenceStore> store);
  // The device's settings, in a store of their own (never reported as "pref" events).
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  LocalAdNetwork& localAds() { return localAds_; }
  VideoAdService& videoAds() { return *videoAds_; }
  InterstitialAdService& interstitialAds() { return *interstitialAds_; }
  AnalyticsService& analytics() { return *analytics_; }
  LinkOpener& linkOpener() { return *linkOpener_; }
  void setVideoAds(VideoAdService* s) { videoAds_ = s; }  // not owned
  void setInterstitialAds(InterstitialAdService* s) { interstitialAds_ = s; }
  void setLinkOpener(LinkOpener* l) { linkOpener_ = l; }

  // Listeners hear every event in the order they subscribed (not owned; a fixed room, so
  // subscribing never allocates). Subscribing one twice or removing one not there does
  // nothing; false when the room is full. Not to be called while an event is handed out.
  static constexpr std::size_t kMaxListeners = 8;
  bool subscribe(EventListener* listener);
  void unsubscribe(EventListener* listener);
  bool hasListeners() const { return listenerCount_ > 0; }
  void emit(std::string_view type, EventField a = {}, EventField b = {});
  // A FilePreferenceStore warning callback that logs through `engine` (an Engine*):
  //   FilePreferenceStore(path, &Engine::logWarning, &engine)
  static void logWarning(void* engine, std::string_view message);

  LocalAnalytics& localAnalytics() { return localAnalytics_; }
  // The store behind prefs(), which reports every setInt as a "pref" event.
  PreferenceStore& preferenceStorage();

  // Systems register the components they drive.
  void addAnimator(Animator* a);
  void removeAnimator(Animator* a);

 private:
  friend class GameObject;
  void registerComponent(std::unique_ptr<Component> c, GameObject* owner);
  void objectDeactivated(GameObject* root);
  GameObject* copyTree(const GameObject& src, GameObject* parent, CloneMap& map);
  void wake(Component* c);  // awake, then onEnable when active
  void enableIfActive(Component* c);

  GameClock clock_;
  Scheduler scheduler_;
  Routines routines_;
  ContactSystem contacts_;
  UiSystem ui_;
  Random random_;
  Log log_;
  Context context_;
  std::unique_ptr<PreferenceStore> prefs_;
  Settings settings_;
  LocalAdNetwork localAds_;
  LocalAnalytics localAnalytics_;
  LoggingLinkOpener loggingLinkOpener_;
  VideoAdService* videoAds_;
  InterstitialAdService* interstitialAds_;
  AnalyticsService* analytics_;
  LinkOpener* linkOpener_;
  std::array<EventListener*, kMaxListeners> listeners_{};
  std::size_t listenerCount_ = 0;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<Component>> components_;  // creation order
  std::vector<Animator*> animators_;
  std::uint64_t frame_ = 0;
  static std::uint64_t nextSerial();
  std::uint64_t serial_ = nextSerial();
  bool building_ = false;
  std::size_t firstUnwoken_ = 0;
  int holdWake_ = 0;  // > 0 while a template is being copied
};

// Starts a routine owned by `owner` (see Routine.h); it stops when owner's object deactivates.
template <class F>
RoutineHandle startRoutine(Component* owner, const char* name, F&& step) {
  Engine& e = owner->engine();
  return e.routines().start(owner, name, e.clock().time(), std::forward<F>(step));
}

}  // namespace platform
