#pragma once
// The keys that stand for taps: Tab moves a focus ring over the buttons a finger could
// reach, Enter taps the focused button (or the screen's main one), Esc the screen's back
// one (in the dribble, the pause button); content gives the buttons those roles. A tap is a
// press and release at the button's centre, fed through the session like any pointer
// event, so recordings replay it.
#include <string_view>
#include <vector>

#include "backends/interactive/Renderer.h"
#include "content/Bindings.h"
#include "session/Session.h"

namespace interactive {

class Keyboard {
 public:
  // Buttons a finger could tap now: active, interactable, on screen, the button a press at
  // their centre goes to, and not covered by a picture drawn above them (a popup, its
  // dimmed backdrop, the demo ad). Top to bottom, then left to right.
  static std::vector<platform::Button*> reachable(platform::Engine& engine);
  // Taps the reachable button bound to `binding`; false when there is none.
  static bool tapBinding(session::Session& d, content::Binding binding);
  static void tap(session::Session& d, const platform::Button& b);

  void enter(session::Session& d);
  // Presses the back button on screen; false when there is none.
  bool back(session::Session& d);
  void moveFocus(session::Session& d, int direction);  // +1 Tab, -1 Shift+Tab
  // Once a frame while the ring shows: forgets a focus that can no longer be tapped.
  void refresh(platform::Engine& engine);
  bool visible() const { return visible_; }
  void hide() { visible_ = false, focus_ = nullptr; }
  void focusRing(std::vector<OverlayQuad>& out) const;

 private:
  platform::Button* target(platform::Engine& engine);  // the focus, else the main button
  platform::Button* focus_ = nullptr;
  platform::Rect ring_{};
  bool visible_ = false, ringValid_ = false;
};

}  // namespace interactive
