#include "backends/headless/Driver.h"

#include "backends/headless/Recorder.h"

namespace headless {

void Driver::build() {
  if (screen_) return;
  screen_.emplace(engine_);
  content::buildPlayScreen(*screen_);
  panelsSeen_.clear();
  panelsSeen_.reserve(screen_->panels.size());
  for (const auto& [name, object] : screen_->panels)
    panelsSeen_.emplace_back(object, object && object->activeInHierarchy());
}

void Driver::step() {
  build();
  engine_.step();
  if (recorder_) recorder_->frame();
  reportPanels();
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
}

}  // namespace headless
