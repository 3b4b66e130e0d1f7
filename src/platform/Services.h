#pragma once
// Outside services the game talks to, as interfaces with local implementations:
// the store-page link opener, the video-ad and interstitial-ad services, usage statistics.
#include <string>
#include <string_view>

namespace platform {

class Engine;

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(std::string_view url) = 0;
};

enum class VideoResult { Finished, Skipped, Failed };
// "finished", "skipped" or "failed": the word of events and scripts.
const char* toString(VideoResult r);

class VideoAdListener {
 public:
  virtual ~VideoAdListener() = default;
  virtual void onVideoReady(std::string_view /*placement*/) {}
  virtual void onVideoStart(std::string_view /*placement*/) {}
  virtual void onVideoFinish(std::string_view placement, VideoResult result) = 0;
  virtual void onVideoError(std::string_view /*message*/) {}
};

class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual void initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  virtual bool isReady(std::string_view placement) const = 0;
  virtual void show(std::string_view placement) = 0;
  virtual void setListener(VideoAdListener* listener) = 0;
};

class InterstitialAdService {
 public:
  virtual ~InterstitialAdService() = default;
  virtual void load(std::string_view placementId) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void customEvent(std::string_view name) = 0;
};

// The scriptable local ad network: what is ready and how the next video ends are set by
// the runner (`ads ...` script commands); a shown video ends after 0.5 s of real time.
// Held (`ads outcome held`, what a recording of the window's demo ads says): a shown video
// or interstitial stays on screen until end(), and while one is on screen nothing is ready.
class LocalAdNetwork : public VideoAdService, public InterstitialAdService {
 public:
  explicit LocalAdNetwork(Engine& engine) : engine_(engine) {}
  // Script controls.
  bool rewardedReady = false, skippableReady = false, interstitialReady = false;
  VideoResult nextOutcome = VideoResult::Finished;
  bool held = false;
  static constexpr float kVideoSeconds = 0.5f;

  void initialize(std::string_view gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  bool isReady(std::string_view placement) const override;
  void show(std::string_view placement) override;
  void setListener(VideoAdListener* listener) override { listener_ = listener; }
  void load(std::string_view placementId) override;
  bool isLoaded() const override { return interstitialReady && !heldOnScreen(); }
  void show() override;

  bool showing() const { return showing_; }
  const std::string& showingPlacement() const { return placement_; }
  // The ad on screen ends with `result` at the start of the next frame, as a tap on its
  // button would end it (an interstitial just closes). False when none is on screen.
  bool end(VideoResult result);
  void deliverEnd();  // engine, after routing the frame's pointer events
  void update();      // engine: ends a shown video when its time is up

 private:
  bool heldOnScreen() const { return held && showing_; }
  void finish(VideoResult r);
  Engine& engine_;
  VideoAdListener* listener_ = nullptr;
  bool initialized_ = false, showing_ = false, interstitial_ = false;
  std::string placement_;
  float endsAt_ = 0;
  bool failShown_ = false;  // shown while not ready: ends as failed
  bool endDue_ = false;
  VideoResult endResult_ = VideoResult::Finished;
};

// Local statistics and link opener: they only report events.
class LocalAnalytics : public AnalyticsService {
 public:
  explicit LocalAnalytics(Engine& e) : engine_(e) {}
  void customEvent(std::string_view name) override;
  // When set, each event is also appended as one JSON line {"time": UTC, "name": ...}.
  std::string filePath;

 private:
  Engine& engine_;
};

class LoggingLinkOpener : public LinkOpener {
 public:
  explicit LoggingLinkOpener(Engine& e) : engine_(e) {}
  void open(std::string_view url) override;

 private:
  Engine& engine_;
};

}  // namespace platform
