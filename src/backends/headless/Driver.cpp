/*
 * Builds the play screen once, then moves the engine a frame at a time and emits an event when a
 * panel's active state flips. A step goes engine, recorder, panel report, observer, so the
 * observer is called after that frame's panel events.
 */
#include "backends/headless/Driver.h"

#include "backends/headless/Recorder.h"

namespace headless {

void Driver::build() {
  if (screen_) return;
  screen_.emplace(engine_);
  content::buildPlayScreen(*screen_);
  if (observer_) observer_->screenBuilt(*screen_);
  // The present states become the baseline, so panels active from the start emit nothing. Entry i
  // must stay entry i of screen_->panels, since reportPanels() takes the name from there.
  panelsSeen_.clear();
  panelsSeen_.reserve(screen_->panels.size());
  for (const auto& [name, object] : screen_->panels)
    panelsSeen_.emplace_back(object, object && object->activeInHierarchy());
  // Tested after screenBuilt(), where the observer may have added the panel.
  localDemoAd_ = screen_->panel("demoAd") == nullptr;
  demoAdSeen_ = demoAdShown();
}

bool Driver::demoAdShown() {
  if (!screen_) return false;
  if (!localDemoAd_) {
    const platform::GameObject* o = screen_->panel("demoAd");
    return o && o->activeInHierarchy();
  }
  return engine_.localAds().showing();
}

void Driver::step() {
  build();
  engine_.step();
  if (recorder_) recorder_->frame();
  reportPanels();
  if (observer_) observer_->frameDone(*this);
}

void Driver::pointer(platform::PointerEvent e) {
  if (recorder_) recorder_->pointer(e);
  engine_.ui().queue(e);
}

void Driver::reportPanels() {
  for (std::size_t i = 0; i < panelsSeen_.size(); ++i) {
    auto& [object, wasActive] = panelsSeen_[i];
    if (!object) continue;
    const bool active = object->activeInHierarchy();
    if (active == wasActive) continue;
    wasActive = active;
    engine_.emit("panel", platform::EventField::str("name", screen_->panels[i].first),
                 platform::EventField::flag("active", active));
  }
  if (localDemoAd_ && demoAdShown() != demoAdSeen_) {
    demoAdSeen_ = !demoAdSeen_;
    engine_.emit("panel", platform::EventField::str("name", "demoAd"),
                 platform::EventField::flag("active", demoAdSeen_));
  }
}

}  // namespace headless
