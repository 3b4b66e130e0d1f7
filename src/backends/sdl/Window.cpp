#include "backends/sdl/Window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "backends/sdl/DemoAds.h"
#include "backends/sdl/KeySwipes.h"
#include "backends/sdl/Letterbox.h"
#include "backends/sdl/Mixer.h"
#include "backends/sdl/Renderer.h"
#include "content/PlayScreen.h"

namespace sdl {

namespace {

// Buttons the keys stand for, tried in order; the first one that would act is pressed.
constexpr const char* kPauseBindings[] = {"PausePanel.pause", "PausePanel.onPauseClicked",
                                          "PausePanel.handlePause"};
constexpr const char* kBackBindings[] = {"PausePanel.resume", "RatingPanel.later",
                                         "FrontLevelManager.closeCountrySelector",
                                         "TournamentsPanel.back", "AdsFailedPanel.close"};

bool tap(platform::Engine& e, std::string_view binding) {
  platform::Button* b = e.ui().findTappable(binding);
  if (!b) return false;
  const platform::Vec2 c = b->gameObject()->getComponent<platform::Widget>()->screenRect().center();
  e.ui().queue({platform::PointerEvent::Press, c});
  e.ui().queue({platform::PointerEvent::Release, c});
  return true;
}

template <std::size_t N>
bool tapFirst(platform::Engine& e, const char* const (&bindings)[N]) {
  for (const char* b : bindings)
    if (tap(e, b)) return true;
  return false;
}

// The first tappable button that looks like a panel's main action.
bool tapMain(platform::Engine& e) {
  static constexpr const char* kMain[] = {
      "DemoAd.close", "MatchStartPanel.startMatch", "MatchManager.handleTeamStatusButton",
      "FrontLevelManager.handlePlayButtonPressed", "MatchEndPanel.next"};
  return tapFirst(e, kMain);
}

std::string defaultPrefsPath() {
  char* base = SDL_GetPrefPath("", "dragflick");
  if (!base) return "prefs.txt";
  std::string p = std::string(base) + "prefs.txt";
  SDL_free(base);
  return p;
}

}  // namespace

int runWindow(const WindowOptions& opt) {
  const auto startup = std::chrono::steady_clock::now();
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "dragflick: cannot open a window: %s (try --headless)\n", SDL_GetError());
    return 2;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow("Dragflick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, flags);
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

  int exitCode = 0;
  {
    platform::Engine engine(opt.seed);
    const std::string prefsPath = opt.prefsPath.empty() ? defaultPrefsPath() : opt.prefsPath;
    engine.setPreferences(std::make_unique<platform::FilePreferenceStore>(
        prefsPath, &platform::Engine::logWarning, &engine));
    content::PlayScreen screen(engine);
    content::buildPlayScreen(screen);
    DemoAds::install(screen, !opt.noAds);

    Renderer renderer;
    Mixer mixer;
    Letterbox box;
    {
      int w, h;
      SDL_GL_GetDrawableSize(window, &w, &h);
      box.resize(w, h);
    }
    KeySwipes keys;
    bool running = true, dragging = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    auto toRef = [&](float x, float y) {
      int ww, wh;
      SDL_GetWindowSize(window, &ww, &wh);
      // Window coordinates to drawable pixels (high-DPI), then to the reference screen.
      return box.toReference(x * float(box.windowW) / float(std::max(1, ww)),
                             y * float(box.windowH) / float(std::max(1, wh)));
    };
    auto pauseIfPlaying = [&] { tapFirst(engine, kPauseBindings); };

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double acc = 0;
    bool firstFrame = true;
    int benchLeft = opt.benchFrames;
    std::vector<double> frameMs;
    while (running) {
      SDL_Event ev;
      while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
          case SDL_QUIT:
            running = false;
            break;
          case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
              int w, h;
              SDL_GL_GetDrawableSize(window, &w, &h);
              box.resize(w, h);
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                       ev.window.event == SDL_WINDOWEVENT_MINIMIZED) {
              pauseIfPlaying();
              mixer.setPaused(true);
            } else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       ev.window.event == SDL_WINDOWEVENT_RESTORED) {
              mixer.setPaused(false);
            }
            break;
          case SDL_MOUSEBUTTONDOWN:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            dragging = true;
            engine.ui().queue({platform::PointerEvent::Press, toRef(float(ev.button.x), float(ev.button.y))});
            break;
          case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID || !dragging) break;
            engine.ui().queue({platform::PointerEvent::Move, toRef(float(ev.motion.x), float(ev.motion.y))});
            break;
          case SDL_MOUSEBUTTONUP:
            if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
            dragging = false;
            engine.ui().queue({platform::PointerEvent::Release, toRef(float(ev.button.x), float(ev.button.y))});
            break;
          case SDL_FINGERDOWN:
          case SDL_FINGERMOTION:
          case SDL_FINGERUP: {
            // One finger plays; others are ignored until it lifts.
            if (ev.type == SDL_FINGERDOWN && !fingerDown) finger = ev.tfinger.fingerId, fingerDown = true;
            if (!fingerDown || ev.tfinger.fingerId != finger) break;
            int ww, wh;
            SDL_GetWindowSize(window, &ww, &wh);
            const platform::Vec2 p = toRef(ev.tfinger.x * float(ww), ev.tfinger.y * float(wh));
            const auto kind = ev.type == SDL_FINGERDOWN   ? platform::PointerEvent::Press
                              : ev.type == SDL_FINGERUP ? platform::PointerEvent::Release
                                                        : platform::PointerEvent::Move;
            engine.ui().queue({kind, p});
            if (ev.type == SDL_FINGERUP) fingerDown = false;
            break;
          }
          case SDL_KEYDOWN: {
            if (ev.key.repeat) break;
            switch (ev.key.keysym.sym) {
              case SDLK_LEFT: case SDLK_a: keys.start(SwipeKey::Left); break;
              case SDLK_RIGHT: case SDLK_d: keys.start(SwipeKey::Right); break;
              case SDLK_UP: case SDLK_w: keys.start(SwipeKey::Top); break;
              case SDLK_DOWN: case SDLK_s: keys.start(SwipeKey::Bottom); break;
              case SDLK_q: keys.start(SwipeKey::LeftTop); break;
              case SDLK_e: keys.start(SwipeKey::RightTop); break;
              case SDLK_m: mixer.setMuted(!mixer.muted()); break;
              case SDLK_ESCAPE:
                if (!tapFirst(engine, kPauseBindings)) tapFirst(engine, kBackBindings);
                break;
              case SDLK_RETURN: case SDLK_KP_ENTER: tapMain(engine); break;
              case SDLK_F11: {
                const bool fs = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                SDL_SetWindowFullscreen(window, fs ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                break;
              }
              default: break;
            }
            break;
          }
          default:
            break;
        }
      }

      // Fixed 60 Hz steps; a long hitch runs at most a few steps instead of racing to catch up.
      const auto now = Clock::now();
      acc += std::chrono::duration<double>(now - last).count();
      last = now;
      acc = std::min(acc, 0.1);
      if (benchLeft > 0 || firstFrame) acc = std::max(acc, double(platform::GameClock::kStep));
      while (acc >= platform::GameClock::kStep) {
        platform::PointerEvent e;
        if (keys.next(e)) engine.ui().queue(e);
        engine.step();
        mixer.sync(engine);
        acc -= platform::GameClock::kStep;
      }
      const auto t0 = Clock::now();
      renderer.draw(engine, screen.canvas, box);
      if (benchLeft > 0) {
        glFinish();
        frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (--benchLeft == 0) running = false;
      }
      SDL_GL_SwapWindow(window);
      if (firstFrame) {
        firstFrame = false;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - startup).count();
        if (opt.benchFrames > 0) std::printf("startup_to_first_frame_ms %.1f\n", ms);
      }
    }
    if (!frameMs.empty()) {
      std::sort(frameMs.begin(), frameMs.end());
      std::printf("frames %zu median_ms %.3f p99_ms %.3f draw_calls %d\n", frameMs.size(),
                  frameMs[frameMs.size() / 2], frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)],
                  renderer.stats().drawCalls);
    }
    if (!opt.screenshotPath.empty() && !renderer.savePng(opt.screenshotPath, box)) {
      std::fprintf(stderr, "dragflick: cannot write %s\n", opt.screenshotPath.c_str());
      exitCode = 1;
    }
  }
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return exitCode;
}

}  // namespace sdl
