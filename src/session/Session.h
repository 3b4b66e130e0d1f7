#pragma once
// The game session every frontend runs: one engine and its play screen, advanced one engine
// step per frame, with the set-up a frontend asks for in its options (where preferences
// live, a recording, the event log). After each frame it reports every registered panel
// whose activity in the hierarchy changed as a "panel" event. The headless runner, the
// autoplay, the window and the page all drive the game through it.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/PlayScreen.h"
#include "platform/Engine.h"
#include "session/EventLog.h"
#include "session/MatchTally.h"
#include "session/ProgressCode.h"
#include "session/Recorder.h"

namespace session {

class Session;

// Follows a session frame by frame, as the window does to draw each frame.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  // Once the play screen is built, before its panels are first looked at: where a frontend
  // adds what it brings to the screen (the window's demo-ad overlay).
  virtual void screenBuilt(Session& /*session*/) {}
  virtual void frameDone(Session& /*session*/) {}
  // Whether a press at `at` lands on what the frontend lays over the game (the demo ad's own
  // buttons). That gesture reaches the game but not the recording, which holds what came of
  // it instead (`ads end ...`).
  virtual bool ownsPress(platform::Vec2 /*at*/) { return false; }
};

// What a frontend asks of its session.
struct SessionOptions {
  std::uint64_t seed = 1;
  // The preference file, with the usage statistics beside it in the same folder; "" keeps
  // the preferences in this session's memory.
  std::string prefsPath;
  // Where the preference file's text is kept; null = the file system. The page keeps it in
  // the browser's storage (its usage statistics then stay in memory).
  platform::PreferenceMedium* prefsIo = nullptr;
  // The device's settings (platform::Settings), through `prefsIo` too; "" keeps them in
  // this session's memory, at their defaults.
  std::string settingsPath;
  std::string recordPath;            // "" = not recorded
  bool recordInMemory = false;       // instead: kept for recorder().text() (the page)
  std::ostream* eventLog = nullptr;  // every event as a JSON line; null = no log
  // Progress carried over from another device (a progress code): written to the store
  // before the screen is built, so the game starts from it.
  std::optional<Progress> progress;

  // Options that differ from the defaults only in the seed (tests, tools).
  static SessionOptions seeded(std::uint64_t seed) {
    SessionOptions o;
    o.seed = seed;
    return o;
  }
};

class Session {
 public:
  explicit Session(const SessionOptions& options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Empty when the set-up went well, else why the recording cannot be written (the session
  // then runs unrecorded: a frontend reports it and stops).
  const std::string& error() const { return error_; }

  platform::Engine& engine() { return engine_; }
  const platform::Engine& engine() const { return engine_; }
  // Null without a log.
  EventLog* log() { return log_ ? &*log_ : nullptr; }
  Recorder& recorder() { return recorder_; }
  // The match under way or just ended: where it began, its saves and its end.
  const MatchTally& tally() const { return tally_; }

  // The screen is built on demand, so that a script can seed the random source and write
  // preferences first, as an earlier session would have. The recording starts from the
  // state the screen is built on.
  bool built() const { return screen_.has_value(); }
  void build();
  content::PlayScreen& screen() {
    build();
    return *screen_;
  }
  const content::PlayScreen* builtScreen() const { return screen_ ? &*screen_ : nullptr; }

  void step();  // one frame (builds the screen first if needed)
  void run(std::uint64_t frames) {
    for (std::uint64_t i = 0; i < frames; ++i) step();
  }
  // Queued for the start of the next frame, like a finger on the screen; recorded unless
  // the observer owns the gesture.
  void pointer(platform::PointerEvent e);
  // The screen the UI is laid out on and its safe-area margins (a taller window, a phone's
  // notch), between frames; recorded when they change, since the buttons move with them.
  void setScreen(platform::Vec2 size, platform::Insets safe = {});
  void setObserver(FrameObserver* o) { observer_ = o; }

  // Without a window there is no demo-ad overlay: the "demoAd" panel then stands for the
  // local ad network showing a video.
  bool demoAdShown();

 private:
  void reportPanels();
  platform::Engine engine_;
  std::optional<EventLog> log_;
  MatchTally tally_;
  Recorder recorder_;
  std::string error_;
  std::optional<content::PlayScreen> screen_;
  std::vector<std::pair<platform::GameObject*, bool>> panelsSeen_;
  bool localDemoAd_ = false, demoAdSeen_ = false;
  bool unrecordedGesture_ = false;
  platform::Vec2 screenSize_{platform::kReferenceWidth, platform::kReferenceHeight};
  platform::Insets safeArea_;
  FrameObserver* observer_ = nullptr;
};

}  // namespace session
