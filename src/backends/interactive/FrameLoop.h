#pragma once
// The frame loop of the window and the page. Each back end only translates its platform's
// events into the calls below and presents what `draw` drew; the rest is here, once:
// - real time into fixed 60 Hz steps (FramePacer: catch-up capped, a huge or backwards frame
//   time made harmless, fewer steps for a moment after a goal or a save), a frame with no
//   step drawing nothing, so a 90 or 120 Hz screen draws 60 frames a second;
// - keys by the one key table (KeyTable.h): swipes, the focus ring, Enter and Esc;
// - pointers: the hold after looking away, the ghost's screen, the demo ad's cover, and
//   touches put on the grid a challenge link holds them on;
// - the demo ads' step between frames, and what is drawn over the game.
#include <optional>
#include <string_view>
#include <vector>

#include "backends/interactive/ChallengeFlow.h"
#include "backends/interactive/DemoAds.h"
#include "backends/interactive/FramePacer.h"
#include "backends/interactive/KeySwipes.h"
#include "backends/interactive/KeyTable.h"
#include "backends/interactive/Keyboard.h"
#include "backends/interactive/Renderer.h"
#include "backends/interactive/ReturnHold.h"

namespace interactive {

class FrameLoop {
 public:
  // What only the back end can do.
  class Frontend {
   public:
    virtual ~Frontend() = default;
    // The keys of the device rather than the game: sound, and whatever the platform alone
    // has (the window's full screen, the page's replay download). False leaves the key to
    // the platform.
    virtual bool deviceKey(KeyAction action) = 0;
  };

  // `flow` null: a script steps the session, and the loop only follows its frames (the ads'
  // step, the drawing) and takes only the device's keys.
  FrameLoop(Frontend& frontend, ChallengeFlow* flow) : frontend_(frontend), flow_(flow) {}

  // Following the session, from its FrameObserver. A new session forgets the last one's
  // screen; once built, the demo ads come in when `withAds` (the player's own session).
  void adopt();
  void screenBuilt(session::Session& session, bool withAds, bool adsEnabled);
  void frameDone();
  bool ownsPress(platform::Vec2 at);

  // Input. A pointer in UI points; a key by its platform's name, true when taken (the page
  // then keeps it from the browser).
  void pointer(platform::PointerEvent::Kind kind, platform::Vec2 at);
  bool key(std::string_view name, bool shift, bool repeat);
  // The back gesture: what Esc does; false when nothing on screen went back.
  bool back();
  // The player looked away (a hidden page, a window that lost its focus, a phone turned
  // sideways): a finger held down lets go, the dribble pauses, and where nothing pauses (a
  // shot clock, keeping goal) the game holds on return.
  void lookAway();
  // The next frame starts the count of real time afresh: no catching up on time spent away.
  void restartClock() { lastSeconds_.reset(); }

  // One frame at `nowSeconds` of real time (any clock that does not jump): the steps due,
  // then the challenge's follow-up. The steps the pacer gave; 0 means nothing to draw.
  int frame(double nowSeconds);
  // The game, then the back end's `overlay` (notices), the hold's card and the focus ring.
  void draw(Renderer& renderer, const ScreenFit& fit, std::vector<OverlayQuad>& overlay);

  session::Session& session() { return flow_ ? flow_->session() : *scripted_; }
  bool built() const { return canvas_ != nullptr; }
  DemoAds* ads() const { return ads_; }

 private:
  Frontend& frontend_;
  ChallengeFlow* flow_;
  session::Session* scripted_ = nullptr;  // the script's session, when there is no flow
  const platform::GameObject* canvas_ = nullptr;
  const platform::SlowMotion* slowMotion_ = nullptr;
  DemoAds* ads_ = nullptr;
  FramePacer pacer_;
  KeySwipes keySwipes_;
  Keyboard keyboard_;
  ReturnHold hold_;
  std::optional<double> lastSeconds_;
  bool pointerDown_ = false, pressTaken_ = true;
};

}  // namespace interactive
