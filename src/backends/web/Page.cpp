// The web page: the game on a WebGL2 canvas, driven by touch, mouse and keys, heard through
// Web Audio, saved in the browser. index.html (the shell) loads this program, shows the
// loading screen and owns the page's HTML around the canvas; this side runs the game.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "backends/interactive/ChallengeFlow.h"
#include "backends/interactive/FrameLoop.h"
#include "backends/interactive/Renderer.h"
#include "backends/interactive/ScreenFit.h"
#include "backends/interactive/StoreLink.h"
#include "backends/web/BrowserStorage.h"
#include "backends/web/PageFont.h"
#include "backends/web/WebAudio.h"
#include "content/Bindings.h"
#include "content/PlayScreen.h"
#include "content/SettingsPanel.h"
#include "content/Strings.h"
#include "session/ProgressCode.h"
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
// And the steps run so far (tests drive input by them).
EM_JS(void, df_frame_time, (double ms, double steps), {
  Module.page.stepsRun = steps;
  Module.page.frameTime(ms);
});
EM_JS(void, df_no_webgl2, (), { Module.page.fail('nowebgl2'); });
EM_JS(void, df_vibrate, (int ms), { Module.page.vibrate(ms); });
EM_JS(void, df_keep_awake, (int on), { Module.page.keepAwake(!!on); });
EM_JS(void, df_menu_toggles, (int shown), { Module.page.showToggles(!!shown); });
EM_JS(void, df_open_progress, (), { Module.page.openProgress(); });
EM_JS(void, df_between_matches, (int on), { Module.page.betweenMatches(!!on); });
EM_JS(void, df_notice, (const char* text), { Module.page.notice(UTF8ToString(text)); });
EM_JS(int, df_sideways, (), { return Module.page.sideways() ? 1 : 0; });
// What the device says before the player chooses: its language, whether it asks for reduced
// motion, whether it can vibrate at all.
EM_JS(void, df_device, (char* locale, int size, int* reducedMotion, int* canVibrate), {
  stringToUTF8(navigator.language || "", locale, size);
  HEAP32[reducedMotion >> 2] = window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
  HEAP32[canVibrate >> 2] = typeof navigator.vibrate === 'function' ? 1 : 0;
});
EM_JS(int, df_sound_on, (), { return Module.page.settings.sound ? 1 : 0; });
// The seed as decimal text (the shell checked it fits 64 bits; a double would round it).
EM_JS(void, df_seed, (char* out, int size), { stringToUTF8(Module.page.seed, out, size); });
EM_JS(int, df_record, (), { return Module.page.record ? 1 : 0; });
EM_JS(void, df_offer_replay, (int shown), { Module.page.offerReplay(!!shown); });
EM_JS(void, df_download_replay, (), { Module.page.saveReplay(); });
EM_JS(void, df_open_link, (const char* url), { Module.page.openLink(UTF8ToString(url)); });
EM_JS(int, df_today, (), { return Module.page.today(); });
// The page's own address and the challenge link it was opened with ("" for none), copied
// into buffers the caller frees.
EM_JS(char*, df_site, (), {
  const v = Module.page.site(), n = lengthBytesUTF8(v) + 1, p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
EM_JS(char*, df_opened_link, (), {
  const v = Module.page.challengeLink || "", n = lengthBytesUTF8(v) + 1, p = _malloc(n);
  stringToUTF8(v, p, n);
  return p;
});
EM_JS(void, df_share, (const char* link, const char* text), {
  Module.page.share(UTF8ToString(link), UTF8ToString(text));
});
EM_JS(void, df_console, (int warning, const char* text), {
  (warning ? console.warn : console.log)('dragflick: ' + UTF8ToString(text));
});
// clang-format on

namespace web {
namespace {

using interactive::KeyAction;

// A 3x phone draws at its own resolution: the figures' faces, numbers and crests and the
// pitch's lines stay crisp at arm's length. Our own work per frame does not grow with the
// pixels (the GPU's fill does); beyond 3x nothing more shows.
constexpr double kMaxPixelRatio = 3.0;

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
  const platform::Settings* settings = nullptr;
  void onEvent(const platform::Event& e) override {
    if (e.type == "log") {
      std::string text(e.b.text);
      df_console(e.a.text == "warning", text.c_str());
    }
    if (settings && !settings->vibration()) return;
    if (e.type == "mode" && e.a.text == "collison") df_vibrate(kTacklePulseMs);
    if (e.type == "flash" && e.a.text == "GOAL !") df_vibrate(kGoalPulseMs);
    if (e.type == "flash" && e.a.text == "SUCCESS!") df_vibrate(kSavePulseMs);
  }
};

std::string taken(char* text) {
  std::string s = text ? text : "";
  std::free(text);
  return s;
}

class Page : public session::FrameObserver,
             public interactive::ChallengeFlow::Frontend,
             public interactive::FrameLoop::Frontend {
 public:
  explicit Page(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl)
      : gl_(gl),
        history_(BrowserStorage::kDailyItem, nullptr, nullptr, storage_.io()),
        flow_(*this, history_, df_today()),
        loop_(*this, &flow_) {
    // A context lost while the program loaded comes back later (contextRestored).
    contextLost_ = emscripten_is_webgl_context_lost(gl_);
    if (!contextLost_) renderer_.emplace(pageFont());
    df_mark("renderer");
    flow_.startPlayer();
    const std::string link = taken(df_opened_link());
    if (!link.empty()) flow_.open(link);
    df_mark("screen");
  }

  // What the device says, for settings the player never chose; the page's old sound switch,
  // turned off before there were volumes, puts both volumes at 0.
  void applyDevice(platform::Settings& settings) {
    events_.settings = &settings;
    char locale[64] = "";
    int reducedMotion = 0, canVibrate = 0;
    df_device(locale, sizeof locale, &reducedMotion, &canVibrate);
    settings.setDeviceDefaults(reducedMotion != 0, int(content::languageForLocale(locale)));
    settings.setCanVibrate(canVibrate != 0);
    if (!df_sound_on() && !settings.chosen(platform::Settings::EffectsVolume))
      settings.set(platform::Settings::EffectsVolume, 0),
          settings.set(platform::Settings::MusicVolume, 0);
  }

  // The challenges' sessions come and go; each is followed as the first was.
  session::SessionOptions playerOptions() override { return options(storage_); }
  void adopt(session::Session& s, Role role) override {
    withAds_ = role == Role::Player;
    loop_.adopt();
    dump_.emplace(s);
    s.engine().setLinkOpener(&links_);
    if (role != Role::Replay) s.engine().subscribe(&events_);
    applyDevice(s.engine().settings());
    s.setObserver(this);
    laidOut_ = false;
    resize();
  }
  void share(const std::string& link, const std::string& text) override {
    df_share(link.c_str(), text.c_str());
  }
  std::string site() override { return taken(df_site()); }

  void screenBuilt(session::Session& session) override {
    content::PlayScreen& s = session.screen();
    loop_.screenBuilt(session, withAds_, true);
    frontMenu_ = s.panel("frontMenu");
    pausePanel_ = s.panel("pausePanel");
    topPanel_ = s.panel("topPanel");
    settingsPanel_ = s.engine.findComponent<content::SettingsPanel>();
  }
  void frameDone(session::Session& d) override {
    loop_.frameDone();
    audio_.sync(d.engine());
    // What the player is told about the saved progress, each once.
    const std::vector<std::string>& told = d.engine().preferenceStorage().playerNotices();
    for (; noticesShown_ < told.size(); ++noticesShown_) df_notice(told[noticesShown_].c_str());
  }
  // The demo ad's own buttons: their taps stay out of a recording.
  bool ownsPress(platform::Vec2 at) override { return loop_.ownsPress(at); }

  // One animation frame of the browser, paced by its time stamp.
  void frame(double nowMs) {
    const double started = emscripten_get_now();
    if (contextLost_ || stopped_) return loop_.restartClock();
    const int steps = loop_.frame(nowMs / 1000.0);
    if (steps == 0) return;
    followScreen();
    resize();
    overlay_.clear();
    loop_.draw(*renderer_, fit_, overlay_);
    if (!firstFrame_) firstFrame_ = true, df_first_frame();
    stepsRun_ += steps;
    df_frame_time(emscripten_get_now() - started, double(stepsRun_));
  }

  // Pointer input in CSS pixels of the canvas, and keys by their `code`: the loop's own.
  void pointer(platform::PointerEvent::Kind kind, double cssX, double cssY) {
    loop_.pointer(kind, fit_.toUi(float(cssX * pixelsPerCss_), float(cssY * pixelsPerCss_)));
  }
  bool key(const EmscriptenKeyboardEvent& k) {
    return loop_.key(k.code, k.shiftKey != 0, k.repeat != 0);
  }
  // M turns the sound off or on again; R saves the replay while the pause panel offers it.
  bool deviceKey(KeyAction action) override {
    if (action == KeyAction::Sound) return setSound(audio_.muted()), true;
    if (action == KeyAction::SaveReplay && replayOffered_) return df_download_replay(), true;
    return false;
  }

  // Back: what Esc does; on the front menu, where it closes nothing, false: the page then
  // leaves, as a phone's back does on a home screen.
  bool back() { return loop_.back() || !(frontMenu_ && frontMenu_->activeInHierarchy()); }

  // A hidden page (another app, the lock screen, another tab) pauses as a window that loses
  // its focus does: the dribble pauses, the sound stops.
  void setHidden(bool hidden) {
    if (hidden) autoPause();
    audio_.setHidden(hidden);
    hidden_ = hidden;
    loop_.restartClock();  // no catching up on the time spent hidden
    followScreen();
  }

  // Held sideways the page asks to be turned upright (the shell shows it); the dribble
  // pauses meanwhile.
  void orientationChanged() {
    if (df_sideways()) autoPause();
  }

  void setSound(bool on) { audio_.setMuted(!on); }

  // A finger or the mouse held down is let go without pressing anything.
  void autoPause();

  void contextLost() {
    contextLost_ = true;
    renderer_.reset();  // its GL objects died with the context
  }
  void contextRestored() {
    emscripten_webgl_make_context_current(gl_);
    renderer_.emplace(pageFont());
    contextLost_ = false;
  }

  // Another tab took the game over: this one stops playing and saving.
  void stop() {
    stopped_ = true;
    storage_.stopSaving();
    audio_.setHidden(true);
  }

  std::string progressCode() {
    return session::encodeProgress(session::readProgress(session().engine().prefs()));
  }
  // "" when the code was good and its values are saved (the shell then reloads the page, so
  // every part of the game starts from them); else why nothing changed, a line each, in the
  // player's language.
  std::string importProgress(std::string_view code) {
    const session::ProgressDecode d = session::decodeProgress(code);
    if (d.progress) {
      session::writeProgress(session().engine().prefs(), *d.progress);
      return "";
    }
    std::string out;
    for (const std::string_view line : {d.headline, d.advice, session::kNothingChanged}) {
      if (!out.empty()) out += '\n';
      out += text(line);
    }
    return out;
  }
  // What the player reads for one of the shell's texts.
  std::string text(std::string_view english) {
    const auto language = content::Language(session().engine().settings().language());
    return std::string(content::localized(english, language, scratch_));
  }

  std::string state() { return dump_->dump().dump(); }
  // The script so far ("" unless ?record=1); the game goes on recording.
  std::string replay() { return session().recorder().text(); }
  // Where a finger taps the button bound to `label`, in CSS pixels; false when none could.
  bool buttonCentre(std::string_view label, double& x, double& y) {
    const auto t = dump_->tapTarget(label);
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
    char seed[24] = {};
    df_seed(seed, sizeof seed);
    std::from_chars(seed, seed + std::strlen(seed), o.seed);
    o.recordInMemory = true;  // every match can become a challenge link
    o.prefsPath = BrowserStorage::kPreferencesItem;
    o.prefsIo = &storage.io();
    o.settingsPath = BrowserStorage::kSettingsItem;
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
    session().setScreen(fit_.ui, insets_);
  }

  // "Save replay" shows on the pause panel of a recorded session (sound and vibration are
  // on the game's settings panel); the screen stays awake while a match is on. A new
  // version may take over while the front menu is up.
  void followScreen() {
    const bool paused = pausePanel_ && pausePanel_->activeInHierarchy();
    const bool menu = frontMenu_ && frontMenu_->activeInHierarchy();
    if (menu != betweenMatches_) betweenMatches_ = menu, df_between_matches(menu);
    const bool replay = paused && df_record() != 0;
    const bool toggles = replay;
    if (replay != replayOffered_) replayOffered_ = replay, df_offer_replay(replay);
    const bool awake = !hidden_ && topPanel_ && topPanel_->activeInHierarchy();
    if (toggles != togglesShown_) togglesShown_ = toggles, df_menu_toggles(toggles);
    if (awake != awake_) awake_ = awake, df_keep_awake(awake);
    // The progress code's panel is the shell's: it has a field a phone's keyboard types in.
    if (settingsPanel_ && settingsPanel_->progressCodeAsked)
      settingsPanel_->progressCodeAsked = false, df_open_progress();
  }

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl_;
  session::Session& session() { return flow_.session(); }

  BrowserStorage storage_;
  BrowserLinks links_;
  PageEvents events_;
  WebAudio audio_;
  platform::FilePreferenceStore history_;
  interactive::ChallengeFlow flow_;
  interactive::FrameLoop loop_;
  std::optional<session::StateDump> dump_;
  bool withAds_ = true;
  std::optional<interactive::Renderer> renderer_;
  platform::GameObject *frontMenu_ = nullptr, *pausePanel_ = nullptr, *topPanel_ = nullptr;
  content::SettingsPanel* settingsPanel_ = nullptr;
  std::string scratch_;
  interactive::ScreenFit fit_;
  platform::Insets insets_;
  std::vector<interactive::OverlayQuad> overlay_;
  double pixelsPerCss_ = 1;
  long long stepsRun_ = 0;
  bool contextLost_ = false, stopped_ = false, hidden_ = false, firstFrame_ = false;
  bool togglesShown_ = false, awake_ = false, laidOut_ = false, replayOffered_ = false;
  bool betweenMatches_ = false;
  std::size_t noticesShown_ = 0;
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

void Page::autoPause() {
  gFinger.down = gMouseDown = false;  // the next touch is a new finger
  loop_.lookAway();
}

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
    } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
      gFinger = {false, 0, double(t.targetX), double(t.targetY)};
      gPage->pointer(platform::PointerEvent::Release, gFinger.x, gFinger.y);
    } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
      // The system took the touch (a notification, a system gesture, a palm): it lets go
      // without pressing anything.
      gFinger.down = false;
      gPage->pointer(platform::PointerEvent::Cancel, gFinger.x, gFinger.y);
    }
  }
  // A cancel cannot be prevented (the browser warns when a page tries).
  return type == EMSCRIPTEN_EVENT_TOUCHCANCEL ? EM_FALSE : EM_TRUE;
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

// What the shell calls: the back gesture, the toggles, the other-tab notice, "save replay",
// the progress code, its own texts in the player's language and the test hook.
extern "C" {
// 0 when the game had nothing to go back to (the front menu): the page leaves.
EMSCRIPTEN_KEEPALIVE int df_back() {
  return web::gPage ? int(web::gPage->back()) : 1;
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
EMSCRIPTEN_KEEPALIVE const char* df_progress_code() {
  static std::string text;
  text = web::gPage ? web::gPage->progressCode() : "";
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* df_import_progress(const char* code) {
  static std::string text;
  text = web::gPage ? web::gPage->importProgress(code) : "The game has not started yet.";
  return text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* df_text(const char* english) {
  static std::string text;
  text = web::gPage ? web::gPage->text(english) : english;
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
