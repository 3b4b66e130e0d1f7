// The web page: the game on a WebGL2 canvas, driven by touch, mouse and keys, heard through
// Web Audio, saved in the browser. index.html (the shell) loads this program, shows the
// loading screen and owns the page's HTML around the canvas; this side runs the game.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "backends/interactive/DemoAds.h"
#include "backends/interactive/FramePacer.h"
#include "backends/interactive/KeySwipes.h"
#include "backends/interactive/Keyboard.h"
#include "backends/interactive/Renderer.h"
#include "backends/interactive/ScreenFit.h"
#include "backends/interactive/StoreLink.h"
#include "backends/web/BrowserStorage.h"
#include "backends/web/PageFont.h"
#include "backends/web/WebAudio.h"
#include "content/Bindings.h"
#include "content/PlayScreen.h"
#include "session/Session.h"
#include "session/StateDump.h"

// clang-format off
// The canvas's backing store in device pixels: the CSS size times the device pixel ratio,
// with the ratio capped (see kMaxPixelRatio). `css` gets the CSS size and the safe-area
// insets (left, right, bottom, top) in CSS pixels.
EM_JS(void, df_backing_size, (double maxRatio, int* w, int* h, double* css), {
  const c = Module.canvas;
  const r = Math.min(window.devicePixelRatio || 1, maxRatio);
  const bw = Math.max(1, Math.round(c.clientWidth * r)), bh = Math.max(1, Math.round(c.clientHeight * r));
  if (c.width !== bw) c.width = bw;
  if (c.height !== bh) c.height = bh;
  HEAP32[w >> 2] = bw, HEAP32[h >> 2] = bh;
  const inset = Module.page.safeArea();
  const out = [c.clientWidth, c.clientHeight, inset.left, inset.right, inset.bottom, inset.top];
  for (let i = 0; i < 6; ++i) HEAPF64[(css >> 3) + i] = out[i];
});
EM_JS(void, df_first_frame, (), { Module.page.firstFrame(); });
// Start-up steps, for the benchmark (performance marks, relative to the navigation).
EM_JS(void, df_mark, (const char* name), { performance.mark('dragflick-' + UTF8ToString(name)); });
EM_JS(void, df_frame_time, (double ms), { Module.page.frameTime(ms); });
EM_JS(void, df_no_webgl2, (), { Module.page.fail('nowebgl2'); });
EM_JS(void, df_vibrate, (int ms), { Module.page.vibrate(ms); });
EM_JS(void, df_keep_awake, (int on), { Module.page.keepAwake(!!on); });
EM_JS(void, df_menu_toggles, (int shown), { Module.page.showToggles(!!shown); });
EM_JS(int, df_sideways, (), { return Module.page.sideways() ? 1 : 0; });
EM_JS(int, df_sound_on, (), { return Module.page.settings.sound ? 1 : 0; });
EM_JS(double, df_seed, (), { return Module.page.seed; });
EM_JS(int, df_record, (), { return Module.page.record ? 1 : 0; });
EM_JS(void, df_offer_replay, (int shown), { Module.page.offerReplay(!!shown); });
EM_JS(void, df_download_replay, (), { Module.page.saveReplay(); });
EM_JS(void, df_open_link, (const char* url), { Module.page.openLink(UTF8ToString(url)); });
EM_JS(void, df_console, (int warning, const char* text), {
  (warning ? console.warn : console.log)('dragflick: ' + UTF8ToString(text));
});
// clang-format on

namespace web {
namespace {

using interactive::Keyboard;
using interactive::SwipeKey;
constexpr content::Binding kPause = content::bindings::PausePanel::pauseButtonPressed;

// A phone's 3x screen has 2.25 times the pixels of a 2x one for detail nobody sees at arm's
// length: the UI is laid out on 720x1280 and its pictures live in a 1024-pixel atlas, so
// beyond twice the CSS size the extra pixels only cost fill rate (and battery) on the GPU.
constexpr double kMaxPixelRatio = 2.0;

// Short pulses: a tackle is a bump, a goal and a save a little longer.
constexpr int kTacklePulseMs = 40, kGoalPulseMs = 70, kSavePulseMs = 60;

// Links open in a new tab; a store link as the store's web page, which every browser opens
// (and a phone hands to its store app). Nothing else is handed to the browser.
class BrowserLinks : public platform::LinkOpener {
 public:
  void open(std::string_view url) override {
    const std::string link = interactive::browserLink(url);
    if (!link.empty()) df_open_link(link.c_str());
  }
};

// What the page hears of the game: pulses on a tackle, a goal and a save; the diagnostic
// log goes to the browser console.
class PageEvents : public platform::EventListener {
 public:
  void onEvent(const platform::Event& e) override {
    if (e.type == "mode" && e.a.text == "collison") df_vibrate(kTacklePulseMs);
    if (e.type == "flash" && e.a.text == "GOAL !") df_vibrate(kGoalPulseMs);
    if (e.type == "flash" && e.a.text == "SUCCESS!") df_vibrate(kSavePulseMs);
    if (e.type == "log") {
      std::string text(e.b.text);
      df_console(e.a.text == "warning", text.c_str());
    }
  }
};

class Page : public session::FrameObserver {
 public:
  explicit Page(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl)
      : gl_(gl), session_(options(storage_)), dump_(session_) {
    platform::Engine& engine = session_.engine();
    engine.setLinkOpener(&links_);
    engine.subscribe(&events_);
    audio_.setMuted(!df_sound_on());
    session_.setObserver(this);
    renderer_.emplace(pageFont());
    df_mark("renderer");
    resize();
    session_.build();
    df_mark("screen");
  }

  void screenBuilt(session::Session& session) override {
    content::PlayScreen& s = session.screen();
    screen_ = &s;
    ads_ = interactive::DemoAds::install(session, true);
    frontMenu_ = s.panel("frontMenu");
    pausePanel_ = s.panel("pausePanel");
    topPanel_ = s.panel("topPanel");
    slowMotion_ = s.engine.findComponent<platform::SlowMotion>();
  }
  void frameDone(session::Session& d) override {
    ads_->frameDone();
    audio_.sync(d.engine());
  }
  // The demo ad's own buttons: their taps stay out of a recording.
  bool ownsPress(platform::Vec2 at) override {
    return ads_ && ads_->showing() && ads_->ownsButtonAt(session_.engine(), at);
  }

  // One animation frame of the browser. Steps are paced by the frame's time stamp; a frame
  // that brings no step draws nothing, so a 90 or 120 Hz screen draws 60 frames a second.
  void frame(double nowMs) {
    const double started = emscripten_get_now();
    const double elapsed = lastMs_ < 0 ? 0 : (nowMs - lastMs_) / 1000.0;
    lastMs_ = nowMs;
    if (contextLost_ || stopped_) return;
    if (slowMotion_) pacer_.follow(slowMotion_->requests);  // a goal or a save, slowed down
    const int steps = pacer_.steps(elapsed);
    for (int i = 0; i < steps; ++i) {
      platform::PointerEvent e;
      if (keySwipes_.next(e)) session_.pointer(e);
      session_.step();
    }
    if (steps == 0) return;
    keyboard_.refresh(session_.engine());
    followScreen();
    resize();
    overlay_.clear();
    if (keyboard_.visible()) keyboard_.focusRing(overlay_);
    renderer_->draw(session_.engine(), screen_->canvas, fit_, overlay_);
    if (!firstFrame_) firstFrame_ = true, df_first_frame();
    df_frame_time(emscripten_get_now() - started);
  }

  // Pointer input in CSS pixels of the canvas. While the demo ad covers the screen only its
  // own buttons take presses: nothing reaches the game beneath it.
  void pointer(platform::PointerEvent::Kind kind, double cssX, double cssY) {
    keyboard_.hide();
    const platform::Vec2 p = fit_.toUi(float(cssX * pixelsPerCss_), float(cssY * pixelsPerCss_));
    if (!ads_ || ads_->lets(kind, p)) session_.pointer({kind, p});
  }

  // Keys as in the window.
  bool key(const EmscriptenKeyboardEvent& k) {
    const std::string_view code = k.code;
    if (k.repeat) return code == "Tab" || code == "Space";
    if (code == "KeyM") return setSound(audio_.muted()), true;
    static constexpr std::pair<std::string_view, SwipeKey> kSwipes[] = {
        {"ArrowLeft", SwipeKey::Left},   {"KeyA", SwipeKey::Left},
        {"ArrowRight", SwipeKey::Right}, {"KeyD", SwipeKey::Right},
        {"ArrowUp", SwipeKey::Top},      {"KeyW", SwipeKey::Top},
        {"ArrowDown", SwipeKey::Bottom}, {"KeyS", SwipeKey::Bottom},
        {"KeyQ", SwipeKey::LeftTop},     {"KeyE", SwipeKey::RightTop}};
    for (const auto& [c, swipe] : kSwipes)
      if (code == c) return keySwipes_.start(swipe), true;
    if (code == "Tab") return keyboard_.moveFocus(session_, k.shiftKey ? -1 : 1), true;
    if (code == "Escape") return back(), true;
    if (code == "KeyR" && replayOffered_) return df_download_replay(), true;
    if (code == "Enter" || code == "NumpadEnter" || code == "Space")
      return keyboard_.enter(session_), true;
    return false;
  }

  void back() { keyboard_.back(session_); }

  // A hidden page (another app, the lock screen, another tab) pauses as a window that loses
  // its focus does: the dribble pauses, the sound stops.
  void setHidden(bool hidden) {
    if (hidden) Keyboard::tapBinding(session_, kPause);
    audio_.setHidden(hidden);
    hidden_ = hidden;
    lastMs_ = -1;  // no catching up on the time spent hidden
    followScreen();
  }

  // Held sideways the page asks to be turned upright (the shell shows it); the dribble
  // pauses meanwhile.
  void orientationChanged() {
    if (df_sideways()) Keyboard::tapBinding(session_, kPause);
  }

  void setSound(bool on) { audio_.setMuted(!on); }

  void contextLost() {
    contextLost_ = true;
    renderer_.reset();  // its GL objects died with the context
  }
  void contextRestored() {
    emscripten_webgl_make_context_current(gl_);
    renderer_.emplace(pageFont());
    contextLost_ = false;
    lastMs_ = -1;
  }

  // Another tab took the game over: this one stops playing and saving.
  void stop() {
    stopped_ = true;
    storage_.stopSaving();
    audio_.setHidden(true);
  }

  std::string state() { return dump_.dump().dump(); }
  // The script so far ("" unless ?record=1); the game goes on recording.
  std::string replay() { return session_.recorder().text(); }
  // Where a finger taps the button bound to `label`, in CSS pixels; false when none could.
  bool buttonCentre(std::string_view label, double& x, double& y) {
    const auto t = dump_.tapTarget(label);
    if (!t.button) return false;
    const double k = fit_.unitsPerPixel() * pixelsPerCss_;
    x = t.at.x / k, y = (fit_.ui.y - t.at.y) / k;
    return true;
  }

 private:
  // What every frontend tells its session. The page has no files: a recording (?record=1)
  // is kept in memory until the player saves it.
  static session::SessionOptions options(BrowserStorage& storage) {
    session::SessionOptions o;
    o.seed = std::uint64_t(df_seed());
    o.recordInMemory = df_record() != 0;
    o.prefsPath = BrowserStorage::kPreferencesItem;
    o.prefsIo = &storage.io();
    return o;
  }

  // The canvas follows the page's size; the UI lays out on the screen it gives, inside the
  // safe area (a notch, a home bar).
  void resize() {
    int w = 0, h = 0;
    double css[6] = {};  // width, height, then the insets: left, right, bottom, top
    df_backing_size(kMaxPixelRatio, &w, &h, css);
    pixelsPerCss_ = double(w) / std::max(1.0, css[0]);
    const auto k = float(pixelsPerCss_);
    interactive::ScreenFit fit;
    fit.resize(w, h);
    const platform::Insets in = fit.insetsFromPixels(float(css[2]) * k, float(css[3]) * k,
                                                     float(css[4]) * k, float(css[5]) * k);
    if (laidOut_ && w == fit_.windowW && h == fit_.windowH && in.left == insets_.left &&
        in.right == insets_.right && in.bottom == insets_.bottom && in.top == insets_.top)
      return;
    fit_ = fit, insets_ = in, laidOut_ = true;
    session_.setScreen(fit_.ui, insets_);
  }

  // The sound and vibration toggles show on the front menu and the pause panel, "save
  // replay" on the pause panel of a recorded session; the screen stays awake while a match
  // is on.
  void followScreen() {
    const bool paused = pausePanel_ && pausePanel_->activeInHierarchy();
    const bool toggles = (frontMenu_ && frontMenu_->activeInHierarchy()) || paused;
    const bool replay = paused && session_.recorder().isOpen();
    if (replay != replayOffered_) replayOffered_ = replay, df_offer_replay(replay);
    const bool awake = !hidden_ && topPanel_ && topPanel_->activeInHierarchy();
    if (toggles != togglesShown_) togglesShown_ = toggles, df_menu_toggles(toggles);
    if (awake != awake_) awake_ = awake, df_keep_awake(awake);
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_;
  BrowserStorage storage_;
  BrowserLinks links_;
  PageEvents events_;
  WebAudio audio_;
  session::Session session_;
  session::StateDump dump_;
  std::optional<interactive::Renderer> renderer_;
  content::PlayScreen* screen_ = nullptr;
  interactive::DemoAds* ads_ = nullptr;
  platform::GameObject *frontMenu_ = nullptr, *pausePanel_ = nullptr, *topPanel_ = nullptr;
  const platform::SlowMotion* slowMotion_ = nullptr;
  interactive::ScreenFit fit_;
  platform::Insets insets_;
  interactive::FramePacer pacer_;
  interactive::KeySwipes keySwipes_;
  Keyboard keyboard_;
  std::vector<interactive::OverlayQuad> overlay_;
  double pixelsPerCss_ = 1, lastMs_ = -1;
  bool contextLost_ = false, stopped_ = false, hidden_ = false, firstFrame_ = false;
  bool togglesShown_ = false, awake_ = false, laidOut_ = false, replayOffered_ = false;
};

Page* gPage = nullptr;

// Touch: one finger drives the game; others are ignored until it lifts. Handled touches are
// not passed on, so the browser never makes mouse events of them (nor scrolls or zooms).
struct Finger {
  bool down = false;
  long id = 0;
  double x = 0, y = 0;
} gFinger;
bool gMouseDown = false;

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !gFinger.down) {
      gFinger = {true, t.identifier, double(t.targetX), double(t.targetY)};
      gPage->pointer(platform::PointerEvent::Press, gFinger.x, gFinger.y);
      continue;
    }
    if (!gFinger.down || t.identifier != gFinger.id) continue;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      gFinger.x = t.targetX, gFinger.y = t.targetY;
      gPage->pointer(platform::PointerEvent::Move, gFinger.x, gFinger.y);
    } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
      if (type == EMSCRIPTEN_EVENT_TOUCHEND) gFinger.x = t.targetX, gFinger.y = t.targetY;
      gFinger.down = false;
      gPage->pointer(platform::PointerEvent::Release, gFinger.x, gFinger.y);
    }
  }
  return EM_TRUE;
}

// The mouse of a desktop browser: presses on the canvas, moves and releases anywhere (the
// canvas fills the page from its top-left corner, so client coordinates are the canvas's).
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
  if (e->button != 0) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    if (gFinger.down) return EM_TRUE;
    gMouseDown = true;
    gPage->pointer(platform::PointerEvent::Press, e->clientX, e->clientY);
  } else if (gMouseDown) {
    const bool up = type == EMSCRIPTEN_EVENT_MOUSEUP;
    gMouseDown = !up;
    gPage->pointer(up ? platform::PointerEvent::Release : platform::PointerEvent::Move, e->clientX,
                   e->clientY);
  }
  return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
  return gPage->key(*e);
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  gPage->setHidden(e->hidden);
  return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void*) {
  gPage->orientationChanged();
  return EM_FALSE;
}

EM_BOOL onContextLost(int, const void*, void*) {
  gPage->contextLost();
  return EM_TRUE;  // prevents the default: without it the context never comes back
}
EM_BOOL onContextRestored(int, const void*, void*) {
  gPage->contextRestored();
  return EM_TRUE;
}

EM_BOOL onFrame(double nowMs, void*) {
  gPage->frame(nowMs);
  return EM_TRUE;
}

}  // namespace
}  // namespace web

// What the shell calls: the back gesture, the toggles, the other-tab notice, "save replay"
// and the test hook.
extern "C" {
EMSCRIPTEN_KEEPALIVE void df_back() {
  if (web::gPage) web::gPage->back();
}
EMSCRIPTEN_KEEPALIVE void df_set_sound(int on) {
  if (web::gPage) web::gPage->setSound(on != 0);
}
EMSCRIPTEN_KEEPALIVE void df_stop() {
  if (web::gPage) web::gPage->stop();
}
EMSCRIPTEN_KEEPALIVE const char* df_state() {
  static std::string text;
  text = web::gPage ? web::gPage->state() : "{}";
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* df_save_replay() {
  static std::string text;
  text = web::gPage ? web::gPage->replay() : "";
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE int df_button_centre(const char* label, double* xy) {
  return web::gPage && web::gPage->buttonCentre(label, xy[0], xy[1]) ? 1 : 0;
}
}

int main() {
  using namespace web;
  EmscriptenWebGLContextAttributes a;
  emscripten_webgl_init_context_attributes(&a);
  a.majorVersion = 2, a.minorVersion = 0;
  a.alpha = EM_FALSE;  // else translucent UI pixels show the page through
  a.depth = EM_TRUE, a.antialias = EM_FALSE, a.premultipliedAlpha = EM_FALSE;
  a.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context("#canvas", &a);
  if (gl <= 0) {
    df_no_webgl2();
    return 0;
  }
  emscripten_webgl_make_context_current(gl);
  df_mark("main");
  static Page page(gl);
  gPage = &page;

  const char* canvas = "#canvas";
  emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onResize);
  emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_FALSE, onContextLost);
  emscripten_set_webglcontextrestored_callback(canvas, nullptr, EM_FALSE, onContextRestored);
  page.orientationChanged();
  emscripten_request_animation_frame_loop(onFrame, nullptr);
  return 0;
}
