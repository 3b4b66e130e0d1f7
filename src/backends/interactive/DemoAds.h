#pragma once
// The on-screen local ad network of the window: a video is a full-screen "Demo ad" with a
// five-second countdown in real time (the game may be frozen). Skippable videos offer a
// skip button after two seconds; when the countdown ends a close button reports finished.
// An interstitial is the same screen with a close button at once. Everything is ready two
// seconds after start; a closed interstitial is followed by a skippable video at the next
// match end before the next interstitial loads, so both kinds are seen.
//
// What it did goes into the session's recording as `ads` commands, in game frames, so the
// session replays headless: readiness changes only between frames (frameDone), a shown ad
// holds until its button is tapped (`ads outcome held`, `ads end ...`), and the taps on its
// buttons are left out of the recording.
#include <string>

#include "content/Bindings.h"
#include "platform/Engine.h"
#include "session/Session.h"

namespace interactive {

class DemoAds : public platform::Behaviour<DemoAds>,
                public platform::VideoAdService,
                public platform::InterstitialAdService {
 public:
  static constexpr float kCountdown = 5, kSkipAfter = 2, kReadyAfter = 2;
  static constexpr content::Binding kSkip{"DemoAd.skip"}, kClose{"DemoAd.close"};

  // Builds the overlay under the screen's canvas and registers the "demoAd" panel; from the
  // session's screen-built callback.
  static DemoAds* install(session::Session& session, bool adsEnabled);
  // Between frames: readiness is settled (and recorded) here only.
  void frameDone();

  void initialize(std::string_view gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  bool isReady(std::string_view placement) const override;
  void show(std::string_view placement) override;
  void setListener(platform::VideoAdListener* l) override { listener_ = l; }
  void load(std::string_view placementId) override;
  bool isLoaded() const override;
  void show() override;

  void update() override;
  bool showing() const { return showing_; }
  // Whether a press at `p` lands on one of the ad's own buttons.
  bool ownsButtonAt(platform::Engine& engine, platform::Vec2 p) const;
  // While the ad covers the screen only its own buttons take presses: a press elsewhere and
  // the rest of its drag are held back from the game. Whether this pointer event may pass.
  bool lets(platform::PointerEvent::Kind kind, platform::Vec2 p);
  void close();
  void skip();

 private:
  void open(std::string_view placement, bool interstitial);
  void finish(platform::VideoResult r);
  void report(std::string_view placement, platform::VideoResult r);
  void record(const std::string& line);
  bool enabled_ = true, initialized_ = false, showing_ = false, interstitial_ = false;
  bool holding_ = false;  // a press the ad held back: its moves and release are held too
  bool ready_ = false, interstitialReady_ = false;
  bool interstitialDue_ = true, interstitialClosed_ = false, videoEnded_ = false;
  session::Recorder* recorder_ = nullptr;
  std::string placement_;
  float shownAt_ = 0, startedAt_ = 0;
  platform::VideoAdListener* listener_ = nullptr;
  platform::GameObject* panel_ = nullptr;
  platform::Label* caption_ = nullptr;
  platform::Button* skipButton_ = nullptr;
  platform::Button* closeButton_ = nullptr;
};

}  // namespace interactive
