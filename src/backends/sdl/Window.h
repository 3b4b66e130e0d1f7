#pragma once
// The desktop window: SDL2 + OpenGL ES 3.0, the fixed 60 Hz simulation with a frame drawn
// after each step, mouse, touch and keys.
#include <cstdint>
#include <string>

namespace sdl {

struct WindowOptions {
  std::uint64_t seed = 1;
  // "" = the user's data folder; with a script, preferences in memory as headless.
  std::string prefsPath;
  // Optional: the window plays the script, a frame drawn after each step; its event log
  // goes to standard output as headless.
  std::string scriptPath;
  std::string recordPath;
  std::string screenshotPath;  // saved after the script, or when the window is closed
  bool fullscreen = false;
  bool noAds = false;
  // > 0: after the script (if any) measure this many frames at 720x1280, then as many
  // clear-only frames, print the figures and exit.
  int benchFrames = 0;
};

// Returns the process exit status.
int runWindow(const WindowOptions& options);

}  // namespace sdl
