/*
 * Holds one game run together: sets up its stores and listeners, builds the play screen when it is
 * first needed, and moves it on frame by frame. Pointer input and screen changes go to the game's
 * UI and, with a few exceptions, to the recorder, so that the recording follows the run. After
 * each frame the panels are compared with their last known state, changes are emitted as events,
 * and then the observer is told.
 */
#include "session/Session.h"

#include <map>
#include <memory>

#include "session/Script.h"

namespace session {

Session::Session(const SessionOptions& options) : engine_(options.seed), tally_(engine_) {
  // The log listens first, so that it also hears what loading the preferences reports.
  if (options.eventLog) {
    log_.emplace(engine_, *options.eventLog);
    engine_.subscribe(&*log_);
  }
  if (!options.prefsPath.empty() && options.prefsIo) {
    engine_.setPreferences(std::make_unique<platform::FilePreferenceStore>(
        options.prefsPath, &platform::Engine::logWarning, &engine_, *options.prefsIo));
  } else if (!options.prefsPath.empty()) {
    engine_.setPreferences(std::make_unique<platform::FilePreferenceStore>(
        options.prefsPath, &platform::Engine::logWarning, &engine_));
    // The analytics file goes beside the preferences: `a/b/prefs` gives `a/b/events.jsonl`, and a
    // path without a slash gives plain `events.jsonl`.
    const auto slash = options.prefsPath.find_last_of('/');
    engine_.localAnalytics().filePath =
        (slash == std::string::npos ? std::string() : options.prefsPath.substr(0, slash + 1)) +
        "events.jsonl";
  }
  if (!options.settingsPath.empty()) {
    platform::PreferenceMedium& io =
        options.prefsIo ? *options.prefsIo : platform::FileMedium::system();
    engine_.settings().load(std::make_unique<platform::FilePreferenceStore>(
                                options.settingsPath, &platform::Engine::logWarning, &engine_, io),
                            &platform::Engine::logWarning, &engine_);
  }
  // Written once the chosen store is in place; any earlier, it would go into the store being
  // replaced.
  if (options.progress) writeProgress(engine_.prefs(), *options.progress);
  // After the stores: what loading them reports goes to the log or, with none, to stderr,
  // never to a listener that keeps it to itself.
  engine_.subscribe(&tally_);
  if (options.recordInMemory)
    recorder_.openInMemory();
  else if (!options.recordPath.empty())
    recorder_.open(options.recordPath, error_);
}

// Both listeners are members, so they are unsubscribed here, before they are destroyed and the
// engine is left pointing at them.
Session::~Session() {
  recorder_.close();
  engine_.unsubscribe(&tally_);
  if (log_) {
    log_->flush();
    engine_.unsubscribe(&*log_);
  }
}

void Session::build() {
  if (screen_) return;
  static const std::map<std::string, int, std::less<>> kNone;
  const auto* store =
      dynamic_cast<const platform::MemoryPreferenceStore*>(&engine_.preferenceStorage());
  // The starting seed and preferences are handed over before the screen is built, so preference
  // changes made while building cannot slip into them.
  recorder_.begin(engine_.random().seed(), store ? store->values() : kNone);
  screen_.emplace(engine_);
  content::buildPlayScreen(*screen_);
  if (observer_) observer_->screenBuilt(*this);
  panelsSeen_.clear();
  panelsSeen_.reserve(screen_->panels.size());
  for (const auto& [name, object] : screen_->panels)
    panelsSeen_.emplace_back(object, object && object->activeInHierarchy());
  localDemoAd_ = screen_->panel("demoAd") == nullptr;
  demoAdSeen_ = demoAdShown();
}

bool Session::demoAdShown() {
  if (!screen_) return false;
  if (!localDemoAd_) {
    const platform::GameObject* o = screen_->panel("demoAd");
    return o && o->activeInHierarchy();
  }
  return engine_.localAds().showing();
}

void Session::step() {
  build();
  engine_.step();
  recorder_.frame();
  reportPanels();
  if (observer_) observer_->frameDone(*this);
}

void Session::pointer(platform::PointerEvent e) {
  // The press decides for the whole gesture: moves and the release that follow a press the
  // observer owns stay out of the recording too, though they still reach the UI.
  if (e.kind == platform::PointerEvent::Press)
    unrecordedGesture_ = observer_ && observer_->ownsPress(e.position);
  if (!unrecordedGesture_) recorder_.pointer(e);
  engine_.ui().queue(e);
  if (e.kind == platform::PointerEvent::Release || e.kind == platform::PointerEvent::Cancel)
    unrecordedGesture_ = false;
}

void Session::setScreen(platform::Vec2 size, platform::Insets safe) {
  engine_.ui().setScreen(size);
  engine_.ui().setSafeArea(safe);
  // The UI has been updated by now, but repeating the same size and insets adds no line to the
  // recording.
  if (size.x == screenSize_.x && size.y == screenSize_.y && safe.left == safeArea_.left &&
      safe.right == safeArea_.right && safe.bottom == safeArea_.bottom && safe.top == safeArea_.top)
    return;
  screenSize_ = size, safeArea_ = safe;
  std::string line = "screen";
  for (float v : {size.x, size.y, safe.left, safe.right, safe.bottom, safe.top})
    line += ' ' + formatCoordinate(v);
  recorder_.command(line);
}

void Session::reportPanels() {
  for (std::size_t i = 0; i < panelsSeen_.size(); ++i) {
    auto& [object, wasActive] = panelsSeen_[i];
    if (!object) continue;
    const bool active = object->activeInHierarchy();
    if (active == wasActive) continue;
    wasActive = active;
    // Position i means the same panel in both lists, because `build` fills `panelsSeen_` in the
    // order of `panels`. Reordering `panels` after the build would report changes under the wrong
    // names.
    engine_.emit("panel", platform::EventField::str("name", screen_->panels[i].first),
                 platform::EventField::flag("active", active));
  }
  if (localDemoAd_ && demoAdShown() != demoAdSeen_) {
    demoAdSeen_ = !demoAdSeen_;
    engine_.emit("panel", platform::EventField::str("name", "demoAd"),
                 platform::EventField::flag("active", demoAdSeen_));
  }
}

}  // namespace session
