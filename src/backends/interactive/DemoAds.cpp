/*
 * Shows a pretend ad on a panel over the game and serves both the video and the interstitial
 * interfaces of the engine. A show call opens the panel, update() runs its countdown and buttons,
 * and a button press ends it through finish(), which tells the listener of a video. Readiness
 * changes only in frameDone(), which also writes each change to the recording. Touches should pass
 * through lets() first, so that the game beneath does not react while an ad is up.
 */
#include "backends/interactive/DemoAds.h"

#include <cmath>
#include <cstdio>

#include "content/Kit.h"

namespace interactive {

namespace kit = content::kit;

DemoAds* DemoAds::install(session::Session& session, bool adsEnabled) {
  content::PlayScreen& s = session.screen();
  platform::GameObject* host = s.engine.createObject("DemoAdNetwork");
  auto* ads = host->addComponent<DemoAds>();
  ads->enabled_ = adsEnabled;
  ads->recorder_ = &session.recorder();
  // The recording is told first that outcomes are held; finish() later writes how each ad ended.
  ads->record("ads outcome held");
  // The wait before ads become ready counts from here, on the unscaled clock.
  ads->startedAt_ = s.engine.clock().unscaledTime();
  platform::GameObject* p =
      kit::fullScreen(kit::panel(s.canvas, "DemoAd", {}, {0.05f, 0.05f, 0.1f, 0.96f}));
  p->getComponent<platform::Widget>()->order = 100;  // above every game panel
  kit::label(p, "Title", {0, 820, 720, 120}, "Demo ad", 80, {1, 0.85f, 0.2f, 1});
  ads->caption_ = kit::label(p, "Countdown", {0, 620, 720, 120}, "5", 72);
  ads->skipButton_ = kit::withRole(kit::button(p, "Skip", {210, 355, 300, kit::look::kThumb},
                                               "Skip", ads, &DemoAds::skip, kSkip),
                                   platform::Button::kBack);
  ads->closeButton_ = kit::withRole(kit::button(p, "Close", {210, 215, 300, kit::look::kThumb},
                                                "Close", ads, &DemoAds::close, kClose),
                                    platform::Button::kMain);
  kit::withIcon(ads->skipButton_, "icon/next");
  kit::withIcon(ads->closeButton_, "icon/close");
  p->setActive(false);
  ads->panel_ = p;
  s.panels.emplace_back("demoAd", p);
  s.engine.setVideoAds(ads);
  s.engine.setInterstitialAds(ads);
  return ads;
}

void DemoAds::initialize(std::string_view, bool) {
  initialized_ = true;
}

// The answer is the same for any placement. It comes from the flag frameDone() last set, so it
// matches what the recording says for this frame.
bool DemoAds::isReady(std::string_view) const {
  return ready_ && !showing_;
}

void DemoAds::record(const std::string& line) {
  if (recorder_) recorder_->command(line);
}

// Turns what happened during the frame into the next frame's readiness. A finished "video" makes
// an interstitial due, and closing that interstitial clears it again. The closing is handled
// first, so a video that ended in the same frame still leaves one due. Only changes are recorded,
// not the state of each frame.
void DemoAds::frameDone() {
  if (interstitialClosed_) interstitialDue_ = false, interstitialClosed_ = false;
  if (videoEnded_) interstitialDue_ = true, videoEnded_ = false;
  const bool ready = enabled_ && engine().clock().unscaledTime() - startedAt_ >= kReadyAfter;
  const bool interstitial = ready && interstitialDue_;
  if (interstitial != interstitialReady_)
    record(interstitial ? "ads interstitial ready" : "ads interstitial none");
  if (ready != ready_) {
    record(ready ? "ads rewarded ready" : "ads rewarded none");
    record(ready ? "ads skippable ready" : "ads skippable none");
  }
  ready_ = ready, interstitialReady_ = interstitial;
}

void DemoAds::show(std::string_view placement) {
  open(placement, false);
}
void DemoAds::load(std::string_view) {}
bool DemoAds::isLoaded() const {
  return interstitialReady_ && !showing_;
}
void DemoAds::show() {
  open("interstitial", true);
}

void DemoAds::open(std::string_view placement, bool interstitial) {
  std::string text = "show ";
  text += placement;
  // Emitted before the checks, so a refused request shows in the event log too.
  engine().emit("ad", platform::EventField::str("value", text));
  if (showing_ || !enabled_) {
    // Refused: reported for the video asked for; one already on screen carries on.
    if (!interstitial) report(placement, platform::VideoResult::Failed);
    return;
  }
  showing_ = true, interstitial_ = interstitial;
  placement_ = placement;
  shownAt_ = engine().clock().unscaledTime();
  panel_->setActive(true);
  if (listener_ && !interstitial) listener_->onVideoStart(placement_);
  // Sets the caption and buttons at once; otherwise the panel would open with those the previous
  // ad left behind.
  update();
}

void DemoAds::update() {
  if (!showing_) return;
  // Unscaled time keeps the countdown going while the game's own time is stopped.
  const float elapsed = engine().clock().unscaledTime() - shownAt_;
  const float left = std::max(0.0f, kCountdown - elapsed);
  char buf[32] = "";
  // Rounded up, so 4.2 seconds left reads "5" and "1" stays until the time is up; then the caption
  // is empty.
  if (left > 0) std::snprintf(buf, sizeof buf, "%d", int(std::ceil(left)));
  caption_->setText(buf);
  // Skip needs time left on a video that is not rewarded, while Close needs an interstitial or no
  // time left, so the two never show together.
  skipButton_->gameObject()->setActive(!interstitial_ && placement_ != "rewardedVideo" &&
                                       elapsed >= kSkipAfter && left > 0);
  closeButton_->gameObject()->setActive(interstitial_ || left <= 0);
}

// The press decides for the whole gesture. One that starts on the ad outside its buttons is
// withheld up to its release or cancel, even if the ad closes meanwhile; one that began before the
// ad opened still reaches the game, which therefore gets its release.
bool DemoAds::lets(platform::PointerEvent::Kind kind, platform::Vec2 p) {
  if (kind == platform::PointerEvent::Press) {
    holding_ = showing_ && !ownsButtonAt(engine(), p);
    return !holding_;
  }
  if (!holding_) return true;
  if (kind == platform::PointerEvent::Release || kind == platform::PointerEvent::Cancel)
    holding_ = false;
  return false;
}

bool DemoAds::ownsButtonAt(platform::Engine& e, platform::Vec2 p) const {
  const platform::Button* b = e.ui().buttonAt(p);
  return b && (b == skipButton_ || b == closeButton_);
}

void DemoAds::close() {
  finish(platform::VideoResult::Finished);
}
void DemoAds::skip() {
  finish(platform::VideoResult::Skipped);
}

void DemoAds::report(std::string_view placement, platform::VideoResult r) {
  std::string text = platform::toString(r);
  text += ' ';
  // An empty placement is named "video" in the event only; the listener gets it as it was passed.
  text += placement.empty() ? std::string_view("video") : placement;
  engine().emit("ad", platform::EventField::str("value", text));
  if (listener_) listener_->onVideoFinish(placement, r);
}

void DemoAds::finish(platform::VideoResult r) {
  if (!showing_) return;
  // Cleared before the listener is told, because open() refuses a new ad while one is showing.
  showing_ = false;
  panel_->setActive(false);
  record(std::string("ads end ") + platform::toString(r));
  // What is ready next changes between frames, as the recording can say it.
  if (interstitial_) {
    interstitialClosed_ = true;
    return;  // nothing to report: interstitials have no listener
  }
  // A rewarded video does not make an interstitial due; only the "video" placement does, whether
  // it was finished or skipped.
  if (placement_ == "video") videoEnded_ = true;
  const std::string placement = placement_;  // the listener may show the next one
  report(placement, r);
}

}  // namespace interactive
