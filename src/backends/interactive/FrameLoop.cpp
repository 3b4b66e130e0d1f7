#include "backends/interactive/FrameLoop.h"

#include <cmath>

#include "content/Bindings.h"
#include "content/PlayScreen.h"
#include "platform/Check.h"

namespace interactive {

using platform::PointerEvent;

void FrameLoop::adopt() {
  canvas_ = nullptr, slowMotion_ = nullptr, ads_ = nullptr;
}

void FrameLoop::screenBuilt(session::Session& session, bool withAds, bool adsEnabled) {
  if (!flow_) scripted_ = &session;
  canvas_ = session.screen().canvas;
  slowMotion_ = session.engine().findComponent<platform::SlowMotion>();
  ads_ = withAds ? DemoAds::install(session, adsEnabled) : nullptr;
}

// Readiness changes only between frames, so the recording holds it at a frame.
void FrameLoop::frameDone() {
  if (ads_) ads_->frameDone();
}

bool FrameLoop::ownsPress(platform::Vec2 at) {
  return ads_ && ads_->showing() && ads_->ownsButtonAt(session().engine(), at);
}

void FrameLoop::pointer(PointerEvent::Kind kind, platform::Vec2 at) {
  if (!DRAGFLICK_CHECK(flow_, "pointer input while a script plays")) return;
  keyboard_.hide();
  if (kind == PointerEvent::Press) {
    pointerDown_ = true;
  } else if (!pointerDown_) {
    return;  // the rest of a gesture let go when the player looked away
  } else if (kind == PointerEvent::Release || kind == PointerEvent::Cancel) {
    pointerDown_ = false;
  }
  if (hold_.takes(kind)) return;
  if (kind == PointerEvent::Press) pressTaken_ = flow_->takesPress(at);
  if (!pressTaken_) return;
  // While the demo ad covers the screen only its own buttons take presses.
  if (!ads_ || ads_->lets(kind, at)) flow_->session().pointer(onTouchGrid({kind, at}));
}

bool FrameLoop::key(std::string_view name, bool shift, bool repeat) {
  const std::optional<KeyBinding> k = findKey(name);
  if (!k) return false;
  const bool device = k->action == KeyAction::Sound || k->action == KeyAction::FullScreen ||
                      k->action == KeyAction::SaveReplay;
  // A key held down acts once; its repeats are still kept from the browser (Tab would move
  // its focus, Space scroll).
  if (repeat) return !device;
  if (device) return frontend_.deviceKey(k->action);
  if (!flow_) return false;  // a script plays: the game's keys are the script's
  if (hold_.takesKey()) return true;
  session::Session& s = flow_->session();
  switch (k->action) {
    case KeyAction::Swipe:
      keySwipes_.start(k->swipe);
      break;
    case KeyAction::NextButton:
      keyboard_.moveFocus(s, shift ? -1 : 1);
      break;
    case KeyAction::Press:
      keyboard_.enter(s);
      break;
    case KeyAction::Back:
      keyboard_.back(s);
      break;
    case KeyAction::Sound:
    case KeyAction::FullScreen:
    case KeyAction::SaveReplay:
      break;
  }
  return true;
}

bool FrameLoop::back() {
  return flow_ && keyboard_.back(flow_->session());
}

void FrameLoop::lookAway() {
  if (!flow_) return;
  session::Session& s = flow_->session();
  // The UI takes one pointer at a time: the pause's tap would wait behind a held finger.
  if (pointerDown_) pointerDown_ = false, s.pointer({PointerEvent::Cancel, {}});
  hold_.takes(PointerEvent::Cancel);  // a tap that was ending a hold is over too
  if (!Keyboard::tapBinding(s, content::bindings::PausePanel::pauseButtonPressed))
    hold_.away(s.engine());
}

int FrameLoop::frame(double nowSeconds) {
  if (!DRAGFLICK_CHECK(flow_, "a frame of real time while a script plays")) return 0;
  // A time that is no number is a frame with no time passed, and not kept to count from.
  const bool known = std::isfinite(nowSeconds);
  const double elapsed = lastSeconds_ && known ? nowSeconds - *lastSeconds_ : 0;
  if (known) lastSeconds_ = nowSeconds;
  if (slowMotion_) pacer_.follow(slowMotion_->requests);  // a goal or a save, slowed down
  const int steps = pacer_.steps(elapsed);
  for (int i = 0; i < steps && !hold_.held(); ++i) {
    PointerEvent e;
    if (keySwipes_.next(e)) flow_->session().pointer(onTouchGrid(e));
    flow_->step();
  }
  if (steps == 0) return 0;
  flow_->follow();
  keyboard_.refresh(flow_->session().engine());
  return steps;
}

void FrameLoop::draw(Renderer& renderer, const ScreenFit& fit, std::vector<OverlayQuad>& overlay) {
  platform::Engine& engine = session().engine();
  hold_.draw(overlay, engine.ui().screen());
  if (keyboard_.visible()) keyboard_.focusRing(overlay);
  renderer.draw(engine, canvas_, fit, overlay);
}

}  // namespace interactive
