// Arbitrary pointer and key input fed to a running game, with every invariant checked after
// every frame. The input is read as a little program; each operation is one of:
//   press / move / release at a coordinate: ordinary, a button's centre, window pixels
//     through the fit of a window of any size (and any safe-area margins), or odd (NaN, infinities,
//     huge, -0, denormals, any bit pattern);
//   a run of frames; a burst of up to thousands of events of any kind in one frame;
//   a tap on a button a finger could reach (by binding, or the k-th tappable one);
//   a key as the window maps it (the six swipe keys, Tab / Shift+Tab, Enter, Esc);
//   what the local ad network has ready and how the next video ends;
//   medals in the wallet, as an earlier session may have left them (0 to 1000).
// The game runs from a fresh screen each input, seeded from the input, at most kMaxFrames.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "backends/headless/Invariants.h"
#include "backends/interactive/KeySwipes.h"
#include "backends/interactive/Keyboard.h"
#include "backends/interactive/ScreenFit.h"
#include "core/CentralModeManager.h"
#include "session/Session.h"
#include "session/StateDump.h"

namespace {

using platform::PointerEvent;
using platform::Vec2;

// Enough for a whole friendly with long passes, to its end screen (about 2 s under ASan).
constexpr int kMaxFrames = 12000;
constexpr int kMaxBurst = 5000;

// Buttons by binding, so that seeds keep their meaning when the layout changes.
const char* const kBindings[] = {
    "FrontLevelManager.handlePlayButtonPressed",
    "TournamentManager.startTournament(0)",
    "TournamentManager.startTournament(1)",
    "TournamentManager.startTournament(2)",
    "MatchStartPanel.startMatch",
    "MatchManager.handleTeamStatusButton",
    "RoundFailUI.onDribbleButtonClicked",
    "RoundFailUI.OnDefendButtonClicked",
    "RoundFailUI.handleAdButton",
    "ballPassPanel.handleLongPassButton",
    "ballPassPanel.handleShortPassButton",
    "ballPassPanel.handleAdButton",
    "NoticePanel.handleOkButton",
    "PausePanel.pauseButtonPressed",
    "PausePanel.resumeButtonPressed",
    "PausePanel.menuButtonPressed",
    "MatchEndPanel.handleNextButtonPressed",
    "MatchEndPanel.handleRetryButton",
    "MatchEndPanel.handleMenuButton",
    "CrowdManager.skipPressed",
    "FrontLevelManager.launchCountrySelector",
    "FrontLevelManager.handleCSpressed(3)",
    "FrontLevelManager.handleCScloseButton",
    "FrontLevelManager.handleBackButtonPressed",
    "FrontLevelManager.rateButtonPressed",
    "RatingPanel.yesButtonPressed",
    "RatingPanel.noButtonPressed",
    "TournamentManager.startTournament(3)",
};
constexpr int kBindingCount = int(sizeof kBindings / sizeof kBindings[0]);

[[noreturn]] void breach(const session::Session& d, const std::string& what) {
  std::fprintf(stderr, "event stream: after frame %llu: %s\n",
               static_cast<unsigned long long>(d.engine().frame()), what.c_str());
  std::abort();
}

bool finite(platform::Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One fuzzed session as the window runs it.
struct Played {
  session::Session game;
  headless::Invariants invariants;
  session::StateDump dump;
  interactive::KeySwipes keySwipes;
  interactive::Keyboard keyboard;
  interactive::ScreenFit box;
  int frames = 0;
  // DRAGFLICK_FUZZ_TRACE=1 prints each change of mode and each tap: to see what an input does.
  bool trace = std::getenv("DRAGFLICK_FUZZ_TRACE") != nullptr;
  int mode = -1;

  explicit Played(std::uint64_t seed)
      : game(session::SessionOptions::seeded(seed)), invariants(game), dump(game) {
    game.build();
  }

  bool spent() const { return frames >= kMaxFrames; }

  // As the window runs a frame: one pending key-swipe event, the step, the focus ring.
  void step() {
    PointerEvent e;
    if (keySwipes.next(e)) game.pointer(e);
    game.step();
    keyboard.refresh(game.engine());
    ++frames;
    if (const headless::Breach* b = invariants.check()) breach(game, b->what);
    for (const auto& o : game.engine().objects()) {
      if (!finite(o->localPosition) || !finite(o->localScale) || !std::isfinite(o->localRotation.w))
        breach(game, "object '" + o->name + "' has a transform that is not a number");
    }
    const platform::GameClock& clock = game.engine().clock();
    if (!std::isfinite(clock.timeScale()) || clock.timeScale() < 0)
      breach(game, "the time scale is not a number >= 0");
    const CentralModeManager* modes = CentralModeManager::Instance(game.engine());
    if (trace && modes && int(modes->playMode) != mode) {
      mode = int(modes->playMode);
      std::fprintf(stderr, "frame %d: mode %s\n", frames, toString(modes->playMode));
    }
  }
  void run(int n) {
    for (int i = 0; i < n && !spent(); ++i) step();
  }
};

float odd(FuzzedDataProvider& in) {
  static const float kOdd[] = {
      std::numeric_limits<float>::quiet_NaN(),
      -std::numeric_limits<float>::quiet_NaN(),
      std::numeric_limits<float>::infinity(),
      -std::numeric_limits<float>::infinity(),
      std::numeric_limits<float>::max(),
      std::numeric_limits<float>::lowest(),
      std::numeric_limits<float>::min(),
      std::numeric_limits<float>::denorm_min(),
      -0.0f,
      1e30f,
      -1e30f,
      100000.0f,
      100001.0f,
      -100001.0f,
      16777217.0f,
  };
  return in.PickValueInArray(kOdd);
}

float anyBits(FuzzedDataProvider& in) {
  const std::uint32_t bits = in.ConsumeIntegral<std::uint32_t>();
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// A centre of some active button (tappable or not, covered or not).
bool buttonCentre(Played& s, FuzzedDataProvider& in, Vec2& out) {
  std::vector<const platform::Button*> active;
  for (const platform::Button* b : s.game.engine().ui().buttons())
    if (b->isActiveAndEnabled() && b->gameObject()->getComponent<platform::Widget>())
      active.push_back(b);
  if (active.empty()) return false;
  const platform::Button* b = active[in.ConsumeIntegralInRange<std::size_t>(0, active.size() - 1)];
  out = b->gameObject()->getComponent<platform::Widget>()->screenRect().center();
  return true;
}

Vec2 point(Played& s, FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return {odd(in), in.ConsumeFloatingPointInRange(-50.0f, 1330.0f)};
    case 1:
      return {in.ConsumeFloatingPointInRange(-50.0f, 770.0f), odd(in)};
    case 2:
      return {anyBits(in), anyBits(in)};
    case 3: {
      Vec2 c;
      if (buttonCentre(s, in, c)) return c;
      return {360, 640};
    }
    case 4: {  // window pixels, as a mouse or a finger reports them
      const float px = in.ConsumeFloatingPointInRange(-2000.0f, 6000.0f);
      const float py = in.ConsumeFloatingPointInRange(-2000.0f, 6000.0f);
      return s.box.toUi(px, py);
    }
    default:
      return {in.ConsumeFloatingPointInRange(-50.0f, 770.0f),
              in.ConsumeFloatingPointInRange(-50.0f, 1330.0f)};
  }
}

PointerEvent::Kind kind(std::uint8_t b) {
  return b % 3 == 0 ? PointerEvent::Press : b % 3 == 1 ? PointerEvent::Move : PointerEvent::Release;
}

// Thousands of events in one frame, from a small generator so they cost few input bytes.
void burst(Played& s, FuzzedDataProvider& in) {
  const int n = in.ConsumeIntegralInRange(0, kMaxBurst);
  std::uint32_t x = in.ConsumeIntegral<std::uint32_t>() | 1u;
  const bool wild = in.ConsumeBool();
  for (int i = 0; i < n; ++i) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    Vec2 p{float(x % 900) - 90.0f, float((x >> 10) % 1500) - 110.0f};
    if (wild && (x >> 28) == 0) std::memcpy(&p.x, &x, sizeof x);
    s.game.pointer({kind(std::uint8_t(x >> 20)), p});
  }
  s.step();
}

void tapNamed(Played& s, FuzzedDataProvider& in) {
  const char* label = kBindings[in.ConsumeIntegralInRange(0, kBindingCount - 1)];
  const session::StateDump::TapTarget t = s.dump.tapTarget(label);
  if (s.trace)
    std::fprintf(stderr, "frame %d: tap %s%s\n", s.frames, label,
                 t.button ? "" : " (not tappable)");
  if (!t.button) return;
  s.game.pointer({PointerEvent::Press, t.at});
  s.game.pointer({PointerEvent::Release, t.at});
  s.step();
}

void tapAny(Played& s, FuzzedDataProvider& in) {
  const std::vector<platform::Button*> all = interactive::Keyboard::reachable(s.game.engine());
  if (all.empty()) return;
  interactive::Keyboard::tap(s.game,
                             *all[in.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)]);
  s.step();
}

void key(Played& s, FuzzedDataProvider& in) {
  const int k = in.ConsumeIntegralInRange(0, 9);
  if (k < 6)
    s.keySwipes.start(static_cast<interactive::SwipeKey>(k));
  else if (k == 6)
    s.keyboard.moveFocus(s.game, 1);
  else if (k == 7)
    s.keyboard.moveFocus(s.game, -1);
  else if (k == 8)
    s.keyboard.back(s.game);
  else
    s.keyboard.enter(s.game);
}

void ads(Played& s, FuzzedDataProvider& in) {
  platform::LocalAdNetwork& a = s.game.engine().localAds();
  a.rewardedReady = in.ConsumeBool();
  a.skippableReady = in.ConsumeBool();
  a.interstitialReady = in.ConsumeBool();
  const int o = in.ConsumeIntegralInRange(0, 2);
  a.nextOutcome = o == 0   ? platform::VideoResult::Finished
                  : o == 1 ? platform::VideoResult::Skipped
                           : platform::VideoResult::Failed;
}

// A window of any size, even none, with any margins; the width is read first.
void resize(Played& s, FuzzedDataProvider& in, int least) {
  const int w = in.ConsumeIntegralInRange(least, 5000);
  const int h = in.ConsumeIntegralInRange(least, 5000);
  s.box.resize(w, h);
  platform::UiSystem& ui = s.game.engine().ui();
  ui.setScreen(s.box.ui);
  ui.setSafeArea(
      s.box.insetsFromPixels(in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>(),
                             in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>()));
}

void medals(Played& s, FuzzedDataProvider& in) {
  static const char* const kKeys[] = {"gold", "silver", "bronze"};
  const char* key = in.PickValueInArray(kKeys);
  s.game.engine().prefs().setInt(key, in.ConsumeIntegralInRange(0, 1000));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Played s(in.ConsumeIntegral<std::uint8_t>());
  resize(s, in, 0);
  while (in.remaining_bytes() > 0 && !s.spent()) {
    switch (in.ConsumeIntegralInRange(0, 12)) {
      case 0:
      case 1:
      case 2: {
        const PointerEvent::Kind k = kind(in.ConsumeIntegral<std::uint8_t>());
        s.game.pointer({k, point(s, in)});
        if (in.ConsumeBool()) s.step();
        break;
      }
      case 3:
        s.run(in.ConsumeIntegralInRange(1, 60));
        break;
      case 4:  // a long wait: a kick-off, a dribble
        s.run(in.ConsumeIntegralInRange(60, 1200));
        break;
      case 5:
        burst(s, in);
        break;
      case 6:
      case 7:
        tapNamed(s, in);
        break;
      case 8:
        tapAny(s, in);
        break;
      case 9:
        key(s, in);
        break;
      case 10:
        ads(s, in);
        break;
      case 11:
        resize(s, in, -10);
        break;
      case 12:
        medals(s, in);
        break;
    }
  }
  // Whatever was queued last is still delivered and must leave the game valid.
  s.run(2);
  return 0;
}
