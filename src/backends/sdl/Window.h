#pragma once
// The desktop window: SDL2 + OpenGL ES 3.0, the fixed 60 Hz simulation with a frame drawn
// after each step, mouse, touch and keys.
#include <string>

#include "session/Session.h"

struct SDL_Window;

namespace sdl {

// The session's options, with prefsPath "" meaning the user's data folder (with a script,
// preferences in memory as headless) and the event log written only while a script runs.
struct WindowOptions : session::SessionOptions {
  // Optional: the window plays the script, a frame drawn after each step.
  std::string scriptPath;
  std::string screenshotPath;  // saved after the script, or when the window is closed
  bool fullscreen = false;
  bool noAds = false;
  bool demoAds = false;  // a script plays with the demo ads, as interactive play does
  // > 0: after the script (if any) measure this many frames at 720x1280, then as many
  // clear-only frames, print the figures and exit.
  int benchFrames = 0;
  std::string challenge;  // a friend's link, opened at the start
  int date = 0;           // the daily challenge's day, yyyymmdd; 0 = today (UTC)
};

// Returns the process exit status.
int runWindow(const WindowOptions& options);
// The preference file in the user's data folder.
std::string defaultPrefsPath();

// The largest drawable side the current GL context takes (its maximum viewport and
// renderbuffer size, and no more than kMaxWindowSide), set as the window's maximum size.
constexpr int kMaxWindowSide = 8192;
int limitWindowSize(SDL_Window* window);
// Brings a window whose drawable grew past `limit` (a resize that no window manager
// stopped) back within it; true when it had to.
bool keepWithinLimit(SDL_Window* window, int limit);

}  // namespace sdl
