#include "backends/sdl/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#ifdef __linux__
#include <time.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/interactive/ChallengeFlow.h"
#include "backends/interactive/FrameLoop.h"
#include "backends/interactive/ProgressCodeDesk.h"
#include "backends/interactive/Renderer.h"
#include "backends/interactive/ScreenFit.h"
#include "backends/interactive/StoreLink.h"
#include "backends/sdl/Mixer.h"
#include "content/PlayScreen.h"
#include "content/Strings.h"
#include "platform/Preferences.h"
#include "session/ScriptRunner.h"
#include "session/Session.h"

namespace sdl {

using interactive::FrameLoop;
using interactive::KeyAction;
using interactive::OverlayQuad;
using interactive::Renderer;
using interactive::ScreenFit;

std::string defaultPrefsPath() {
  char* base = SDL_GetPrefPath("", "dragflick");
  if (!base) return "prefs.txt";
  std::string p = std::string(base) + "prefs.txt";
  SDL_free(base);
  return p;
}

namespace {

// The desktop's clipboard, through SDL.
class SystemClipboard : public interactive::Clipboard {
 public:
  bool copy(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
  std::string paste() override {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
};

using Clock = std::chrono::steady_clock;
// Taken while the program starts, before main: start-up is measured from here.
const Clock::time_point kProcessStart = Clock::now();

// Bounded time and memory to save a frame (a 4096x4096 PNG is 64 MB of pixels).
constexpr long kMaxScreenshotPixels = 4096L * 4096L;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Milliseconds since the kernel started this process (10 ms steps), or -1 where unknown:
// this also counts loading the program and its libraries, before any of our code runs.
double msSinceProcessStart() {
#ifdef __linux__
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char buf[1024];
  const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  // Field 22, counted after the command name (which may hold spaces) closes with ')'.
  const char* p = std::strrchr(buf, ')');
  for (int field = 2; p && field < 22; ++field) p = std::strchr(p + 1, ' ');
  if (!p) return -1;
  const double startTicks = std::strtod(p + 1, nullptr);
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const double ticks = double(sysconf(_SC_CLK_TCK));
  return (double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - startTicks / ticks) * 1000.0;
#else
  return -1;
#endif
}

// A file in the preference file's folder.
std::string besidePrefs(const std::string& prefsPath, const char* name) {
  const auto slash = prefsPath.find_last_of('/');
  return (slash == std::string::npos ? std::string() : prefsPath.substr(0, slash + 1)) + name;
}

// The system's first preferred language ("de", "hi_IN"), "" if it says none.
std::string systemLocale() {
  std::string out;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) out = locales[0].language;
    SDL_free(locales);
  }
  return out;
}

struct Percentiles {
  double median = 0, p99 = 0, max = 0;
};
Percentiles percentiles(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  const std::size_t p99 = std::min(v.size() - 1, (v.size() * 99 + 99) / 100 - 1);
  return {v[v.size() / 2], v[p99], v.back()};
}

// The window with its GL context, the renderer and the mixer; SDL's events go to the frame
// loop. It follows the session: a script is drawn frame by frame; interactive play runs the
// loop in real time.
class Presenter : public session::ScriptDisplay,
                  public platform::LinkOpener,
                  public interactive::ChallengeFlow::Frontend,
                  public FrameLoop::Frontend {
 public:
  Presenter(SDL_Window* window, const WindowOptions& opt, bool scripted)
      : window_(window), opt_(opt), scripted_(scripted), limit_(limitWindowSize(window)) {
    resize();
    if (scripted_) loop_.emplace(*this, nullptr);
  }
  // Interactive play: the loop steps what the challenges' flow plays.
  void follow(interactive::ChallengeFlow& flow) { loop_.emplace(*this, &flow); }

  // Interactive play brings the demo ad network; a script keeps the scriptable local one so
  // it runs exactly as it does headless (the window then draws the local video as a card),
  // unless it asks for the demo ads.
  void screenBuilt(session::Session& s) override {
    session_ = &s;
    s.setScreen(fit_.ui);
    loop_->screenBuilt(s, showsDemoAds() && withAds_, !opt_.noAds);
    s.engine().setLinkOpener(this);
  }

  // The rate buttons' store page: reported as the headless opener reports it, opened over
  // https in the browser through SDL (which starts the desktop's opener with the link as an
  // argument, never through a shell), and said on screen. A script does not start a browser.
  void open(std::string_view url) override {
    if (!session_) return;
    platform::Engine& engine = session_->engine();
    engine.log().info(url);
    const std::string page = interactive::browserLink(url);
    if (page.empty())
      notice_ = "This link cannot be opened";
    else if (scripted_ || SDL_OpenURL(page.c_str()) == 0)
      notice_ = "Opening the store page in your browser";
    else
      notice_ = "No browser to open the store page";
    noticeUntil_ = engine.clock().unscaledTime() + kNoticeSeconds;
  }
  bool showsDemoAds() const override { return !scripted_ || opt_.demoAds; }
  bool ownsPress(platform::Vec2 at) override { return loop_->ownsPress(at); }

  void frameDone(session::Session& d) override {
    loop_->frameDone();
    mixer_.sync(d.engine());
    if (!scripted_ || measuring_) return;
    // A script shows the code's panel as play does; a pasted code is not taken over there.
    interactive::followProgressCode(d, clipboard_);
    pumpScriptEvents();
    if (!closed_) present(d.engine());
  }

  bool screenshot(const std::string& path, std::string& error) override {
    // The context outlives a closed window until the program ends, so the last frame can
    // still be saved on the way out (--screenshot).
    if (!loop_->built()) {
      error = "screenshot " + path + ": there is no game to draw yet";
      return false;
    }
    if (long(fit_.windowW) * fit_.windowH > kMaxScreenshotPixels) {
      error = "cannot save a screenshot of a " + std::to_string(fit_.windowW) + "x" +
              std::to_string(fit_.windowH) + " window: at most 4096x4096 pixels";
      return false;
    }
    draw(loop_->session().engine());  // the back buffer is undefined after a swap: draw it again
    if (!renderer_.savePng(path, fit_)) {
      error = "cannot write the screenshot " + path;
      return false;
    }
    swap();
    return true;
  }
  bool closed() const override { return closed_; }

  int finished(session::Session& d, int status) override {
    if (opt_.benchFrames > 0 && status == session::kExitOk) bench(d);
    if (!opt_.screenshotPath.empty()) {
      std::string error;
      if (!d.built() || !screenshot(opt_.screenshotPath, error)) {
        std::fprintf(
            stderr, "dragflick: %s\n",
            error.empty() ? "no frame to save: the script started no game" : error.c_str());
        if (status == session::kExitOk) status = session::kExitScriptError;
      }
    }
    return status;
  }

  // Interactive play: the player's session and the challenges' (ChallengeFlow).
  session::SessionOptions playerOptions() override { return playerOptions_; }
  void adopt(session::Session& s, Role role) override {
    withAds_ = role == Role::Player;
    loop_->adopt();
    session_ = &s;
    s.setObserver(this);
    s.setScreen(fit_.ui);
    s.engine().settings().setDeviceDefaults(false, int(content::languageForLocale(systemLocale())));
  }
  // The window has no share sheet: the link goes to the clipboard, and the window says so.
  void share(const std::string& link, const std::string&) override {
    const bool copied = SDL_SetClipboardText(link.c_str()) == 0;
    notice_ =
        copied ? "Challenge link copied: paste it to a friend" : "The link could not be copied";
    noticeUntil_ = session_->engine().clock().unscaledTime() + kNoticeSeconds;
    std::printf("%s\n", link.c_str());
    std::fflush(stdout);
  }
  std::string site() override { return std::string(session::kChallengeSite); }
  session::SessionOptions playerOptions_;

  // Interactive play until the window is closed. A frame that ran no step draws nothing
  // and waits a moment (the swap waits for the screen only when something was drawn).
  void play(interactive::ChallengeFlow& flow) {
    while (!closed_) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) handle(ev);
      if (loop_->frame(msSince(kProcessStart) / 1000.0) == 0) {
        SDL_Delay(1);
        continue;
      }
      if (interactive::followProgressCode(flow.session(), clipboard_)) {
        flow.startPlayer();
        notice_ = "Progress taken over from the code";
        noticeUntil_ = flow.session().engine().clock().unscaledTime() + kNoticeSeconds;
      }
      present(flow.session().engine());
    }
  }

  // M mutes, F11 toggles full screen, in scripted and interactive windows alike.
  bool deviceKey(KeyAction action) override {
    if (action == KeyAction::Sound) {
      mixer_.setMuted(!mixer_.muted());
      return true;
    }
    if (action == KeyAction::FullScreen) {
      const bool fs = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
      SDL_SetWindowFullscreen(window_, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      return true;
    }
    return false;
  }

 private:
  void resize() {
    keepWithinLimit(window_, limit_);
    int w, h;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    fit_.resize(w, h);
    if (session_) session_->setScreen(fit_.ui);
  }

  std::vector<OverlayQuad>& overlay(platform::Engine& engine) {
    overlay_.clear();
    // What the player is told about the saved progress, each once.
    const std::vector<std::string>& told = engine.preferenceStorage().playerNotices();
    if (noticesShown_ < told.size()) {
      notice_ = told[noticesShown_++];
      noticeUntil_ = engine.clock().unscaledTime() + kSaveNoticeSeconds;
    }
    // A script's videos come from the local network: shown as a plain card.
    if (scripted_ && engine.localAds().showing()) {
      overlay_.push_back({engine.ui().screen(), {0.05f, 0.05f, 0.1f, 0.96f}, "Demo ad", 80, {}});
    }
    if (!notice_.empty() && engine.clock().unscaledTime() < noticeUntil_) {
      const platform::Rect screen = engine.ui().screen();
      overlay_.push_back({{screen.x + 40, screen.y + screen.h - 380, screen.w - 80, 80},
                          {0.05f, 0.08f, 0.16f, 0.92f},
                          notice_,
                          30,
                          "pill"});
    }
    return overlay_;
  }

  void draw(platform::Engine& engine) { loop_->draw(renderer_, fit_, overlay(engine)); }

  void present(platform::Engine& engine) {
    draw(engine);
    swap();
  }

  void swap() {
    SDL_GL_SwapWindow(window_);
    if (!firstFrameShown_) {
      firstFrameShown_ = true;
      startupMs_ = msSince(kProcessStart);
      startupFromExecMs_ = msSinceProcessStart();
    }
  }

  platform::Vec2 toUi(float x, float y) const {
    int ww, wh;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Window coordinates to drawable pixels (high-DPI), then to the UI screen.
    return fit_.toUi(x * float(fit_.windowW) / float(std::max(1, ww)),
                     y * float(fit_.windowH) / float(std::max(1, wh)));
  }

  SystemClipboard clipboard_;

  void handleWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        resize();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED:
        if (!scripted_) loop_->lookAway();
        mixer_.setPaused(true);  // the music stops with the game
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_RESTORED:
        mixer_.setPaused(false);
        break;
      default:
        break;
    }
  }

  void key(const SDL_KeyboardEvent& k) {
    loop_->key(SDL_GetKeyName(k.keysym.sym), (k.keysym.mod & KMOD_SHIFT) != 0, k.repeat != 0);
  }

  // While a script runs, the person watching can only close, resize, mute or go full screen.
  void pumpScriptEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      if (ev.type == SDL_QUIT) closed_ = true;
      if (ev.type == SDL_WINDOWEVENT) handleWindowEvent(ev.window);
      if (ev.type == SDL_KEYDOWN) key(ev.key);
    }
  }

  void pointer(platform::PointerEvent::Kind kind, float x, float y) {
    loop_->pointer(kind, toUi(x, y));
  }

  void handle(const SDL_Event& ev) {
    switch (ev.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        handleWindowEvent(ev.window);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        pointer(ev.type == SDL_MOUSEBUTTONDOWN ? platform::PointerEvent::Press
                                               : platform::PointerEvent::Release,
                float(ev.button.x), float(ev.button.y));
        mouseDown_ = ev.type == SDL_MOUSEBUTTONDOWN;
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        pointer(platform::PointerEvent::Move, float(ev.motion.x), float(ev.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // One finger plays; others are ignored until it lifts.
        if (ev.type == SDL_FINGERDOWN && !fingerDown_)
          finger_ = ev.tfinger.fingerId, fingerDown_ = true;
        if (!fingerDown_ || ev.tfinger.fingerId != finger_) break;
        int ww, wh;
        SDL_GetWindowSize(window_, &ww, &wh);
        const auto kind = ev.type == SDL_FINGERDOWN ? platform::PointerEvent::Press
                          : ev.type == SDL_FINGERUP ? platform::PointerEvent::Release
                                                    : platform::PointerEvent::Move;
        pointer(kind, ev.tfinger.x * float(ww), ev.tfinger.y * float(wh));
        if (ev.type == SDL_FINGERUP) fingerDown_ = false;
        break;
      }
      case SDL_KEYDOWN:
        key(ev.key);
        break;
      default:
        break;
    }
  }

  // Frame times of the scene after the script, then of frames that only clear the screen.
  void bench(session::Session& d) {
    platform::Engine& engine = d.engine();
    d.build();
    measuring_ = true;
    SDL_GL_SetSwapInterval(0);
    const int n = opt_.benchFrames;
    std::vector<double> stepMs, cpuMs, gpuMs, calls, verts, clearCpu, clearGpu;
    for (auto* v : {&stepMs, &cpuMs, &gpuMs, &calls, &clearCpu, &clearGpu})
      v->reserve(std::size_t(n));
    for (int i = 0; i < n && !closed_; ++i) {
      pumpScriptEvents();
      const auto t0 = Clock::now();
      d.step();
      glFinish();  // the previous frame's swap is not this frame's cost
      const auto t1 = Clock::now();
      draw(engine);
      const auto t2 = Clock::now();
      glFinish();
      const auto t3 = Clock::now();
      swap();
      using ms = std::chrono::duration<double, std::milli>;
      stepMs.push_back(ms(t1 - t0).count());
      cpuMs.push_back(ms(t2 - t1).count());
      gpuMs.push_back(ms(t3 - t1).count());
      calls.push_back(renderer_.stats().drawCalls);
      verts.push_back(renderer_.stats().vertices);
    }
    for (int i = 0; i < n && !closed_; ++i) {
      pumpScriptEvents();
      glFinish();
      const auto t1 = Clock::now();
      renderer_.clearOnly(fit_);
      const auto t2 = Clock::now();
      glFinish();
      const auto t3 = Clock::now();
      swap();
      using ms = std::chrono::duration<double, std::milli>;
      clearCpu.push_back(ms(t2 - t1).count());
      clearGpu.push_back(ms(t3 - t1).count());
    }
    measuring_ = false;
    const auto step = percentiles(stepMs), cpu = percentiles(cpuMs), gpu = percentiles(gpuMs),
               dc = percentiles(calls), vx = percentiles(verts), ccpu = percentiles(clearCpu),
               cgpu = percentiles(clearGpu);
    std::printf("bench: %d frames at %dx%d (%s), then %d clear-only frames\n", int(cpuMs.size()),
                fit_.windowW, fit_.windowH, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                int(clearCpu.size()));
    std::printf(
        "bench: scene       cpu median %.3f ms p99 %.3f ms | with glFinish median %.3f ms p99 %.3f "
        "ms | draw calls median %.0f max %.0f | vertices median %.0f max %.0f\n",
        cpu.median, cpu.p99, gpu.median, gpu.p99, dc.median, dc.max, vx.median, vx.max);
    std::printf(
        "bench: clear-only  cpu median %.3f ms p99 %.3f ms | with glFinish median %.3f ms p99 %.3f "
        "ms | draw calls 0\n",
        ccpu.median, ccpu.p99, cgpu.median, cgpu.p99);
    std::printf("bench: scene / clear-only with glFinish: median %.2fx p99 %.2fx\n",
                gpu.median / std::max(1e-6, cgpu.median), gpu.p99 / std::max(1e-6, cgpu.p99));
    std::printf("bench: simulation step median %.3f ms p99 %.3f ms\n", step.median, step.p99);
    std::printf("bench: start-up to first frame %.1f ms (%.0f ms from the process's start)\n",
                startupMs_, startupFromExecMs_);
    std::fflush(stdout);
  }

  SDL_Window* window_;
  const WindowOptions& opt_;
  const bool scripted_;
  session::Session* session_ = nullptr;
  bool withAds_ = true;
  Renderer renderer_;
  Mixer mixer_;
  ScreenFit fit_;
  std::optional<FrameLoop> loop_;
  std::vector<OverlayQuad> overlay_;
  static constexpr float kNoticeSeconds = 3, kSaveNoticeSeconds = 6;
  std::string notice_;  // what the last opened link did, shown until noticeUntil_
  float noticeUntil_ = 0;
  std::size_t noticesShown_ = 0;
  const int limit_;
  bool closed_ = false, measuring_ = false, firstFrameShown_ = false;
  bool mouseDown_ = false, fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  double startupMs_ = 0, startupFromExecMs_ = -1;
};

// SDL's drivers that draw nowhere: chosen when there is no display.
bool drawsNowhere(const char* driver) {
  return driver &&
         (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0);
}

// Today's date in UTC: the daily challenge's input, read here, never by the game.
int todayUtc() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

// Interactive play: the session with the user's preferences and, if asked, a recording; the
// daily challenge's history in a file of its own beside the preference file.
int playInteractive(SDL_Window* window, Presenter& presenter, const WindowOptions& opt) {
  session::SessionOptions options = opt;
  if (options.prefsPath.empty()) options.prefsPath = defaultPrefsPath();
  options.settingsPath = besidePrefs(options.prefsPath, "settings.txt");
  options.eventLog = nullptr;
  options.recordInMemory = options.recordPath.empty();  // for challenge links
  {
    // Said before anything else plays: a recording that cannot be written stops here.
    session::Session probe(options);
    if (!probe.error().empty()) {
      std::fprintf(stderr, "dragflick: %s\n", probe.error().c_str());
      return session::kExitScriptError;
    }
    // A store that keeps progress in memory only (another copy of the game has the file)
    // said why on the terminal; the title says it where the player looks.
    const auto* store =
        dynamic_cast<const platform::FilePreferenceStore*>(&probe.engine().preferenceStorage());
    if (store && !store->writable()) SDL_SetWindowTitle(window, "Dragflick (progress not saved)");
  }
  const auto slash = options.prefsPath.find_last_of('/');
  platform::FilePreferenceStore history(
      (slash == std::string::npos ? std::string() : options.prefsPath.substr(0, slash + 1)) +
      "daily.txt");
  presenter.playerOptions_ = options;
  interactive::ChallengeFlow flow(presenter, history, opt.date ? opt.date : todayUtc());
  presenter.follow(flow);
  flow.startPlayer();
  if (!opt.challenge.empty()) flow.open(opt.challenge);
  presenter.play(flow);
  session::Session& game = flow.session();
  game.recorder().close();
  if (!game.recorder().error().empty()) {
    std::fprintf(stderr, "dragflick: %s\n", game.recorder().error().c_str());
    return session::kExitScriptError;
  }
  if (!opt.screenshotPath.empty()) {
    std::string error;
    if (!presenter.screenshot(opt.screenshotPath, error)) {
      std::fprintf(stderr, "dragflick: %s\n", error.c_str());
      return session::kExitScriptError;
    }
  }
  return session::kExitOk;
}

}  // namespace

int limitWindowSize(SDL_Window* window) {
  GLint viewport[2] = {0, 0}, renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  int limit = kMaxWindowSide;
  for (GLint driver : {viewport[0], viewport[1], renderbuffer})
    if (driver > 0) limit = std::min(limit, int(driver));
  // In window units, which are smaller than drawable pixels on a high-density screen.
  int ww, wh, dw, dh;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  const double scale = dw > 0 && ww > 0 ? double(dw) / ww : 1.0;
  const int side = std::max(1, int(limit / std::max(1.0, scale)));
  SDL_SetWindowMaximumSize(window, side, side);
  return limit;
}

bool keepWithinLimit(SDL_Window* window, int limit) {
  int ww, wh, dw, dh;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GL_GetDrawableSize(window, &dw, &dh);
  if (dw <= limit && dh <= limit) return false;
  // The drawable is what the driver must hold: each side shrinks by as much as it overflows.
  auto within = [limit](int window, int drawable) {
    return drawable <= limit ? window : std::max(1, int(double(window) * limit / drawable));
  };
  SDL_SetWindowSize(window, within(ww, dw), within(wh, dh));
  return true;
}

int runWindow(const WindowOptions& opt) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "dragflick: cannot open a window: %s (try --headless)\n", SDL_GetError());
    return 2;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (drawsNowhere(driver) && !(asked && SDL_strcasestr(asked, driver))) {
    std::fprintf(stderr,
                 "dragflick: there is no display to open the window on; play on a virtual one "
                 "with 'xvfb-run -a dragflick', or watch the built-in player with 'dragflick "
                 "--headless --autoplay 1'\n");
    SDL_Quit();
    return 2;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The benchmark draws the reference screen at its full size; full screen starts at the
  // display's size, since some GL drivers never grow the first buffer to a larger window.
  const bool bench = opt.benchFrames > 0;
  int width = bench ? int(platform::kReferenceWidth) : 540;
  int height = bench ? int(platform::kReferenceHeight) : 960;
  SDL_DisplayMode desktop;
  if (opt.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0)
    width = desktop.w, height = desktop.h;
  SDL_Window* window = SDL_CreateWindow("Dragflick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
  if (!window) {
    std::fprintf(stderr, "dragflick: cannot open a window: %s (try --headless)\n", SDL_GetError());
    SDL_Quit();
    return 2;
  }
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  if (!gl) {
    std::fprintf(stderr, "dragflick: no OpenGL ES 3.0: %s (try --headless)\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 2;
  }
  SDL_GL_SetSwapInterval(1);

  int status = 0;
  {
    const bool scripted = !opt.scriptPath.empty() || bench;
    Presenter presenter(window, opt, scripted);
    if (!scripted) {
      status = playInteractive(window, presenter, opt);
    } else {
      // A script keeps preferences in memory unless given; the benchmark's figures are its
      // output, so the script's event log is left out.
      session::SessionOptions options = opt;
      options.eventLog = bench ? nullptr : &std::cout;
      std::ios::sync_with_stdio(false);
      status = opt.scriptPath.empty()
                   ? session::runScriptText("", options, std::cerr, &presenter)
                   : session::runScriptFile(opt.scriptPath, options, std::cerr, &presenter);
    }
  }
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace sdl
