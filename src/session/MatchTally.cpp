#include "session/MatchTally.h"

#include "platform/Engine.h"

namespace session {

void MatchTally::onEvent(const platform::Event& e) {
  if (e.type == "panel" && e.b.boolean) {
    // Frames are counted from 1 as they run: the panel showed after frame `frame()`, so
    // the friend's play begins with the next one.
    if (e.a.text == "matchStartPanel") {
      started_ = true, over_ = false, kickedOff_ = false, saves_ = 0;
      startFrame_ = engine_.frame();
    } else if (e.a.text == "matchEndPanel" && started_ && !over_) {
      over_ = true;
      endFrame_ = engine_.frame();
    }
  } else if (e.type == "mode" && e.a.text == "StartRun" && started_ && !kickedOff_) {
    kickedOff_ = true;
    kickOffFrame_ = engine_.frame();
  } else if (e.type == "flash" && e.a.text == "SUCCESS!" && started_ && !over_) {
    ++saves_;
  }
}

int MatchTally::seconds() const {
  if (!kickedOff_) return 0;
  const std::uint64_t end = over_ ? endFrame_ : engine_.frame();
  return int((end - kickOffFrame_ + 30) / 60);
}

}  // namespace session
