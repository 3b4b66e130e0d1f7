#pragma once
// The desktop window: SDL2 + OpenGL ES 3.0, the fixed 60 Hz simulation with a frame drawn
// after each step, mouse, touch and keys.
#include <cstdint>
#include <string>

namespace sdl {

struct WindowOptions {
  std::uint64_t seed = 1;
  std::string prefsPath;   // "" = the user's data folder
  std::string scriptPath;  // optional: drive the window with a script
  std::string recordPath;
  std::string screenshotPath;  // saved after the script
  bool fullscreen = false;
  bool noAds = false;
  int benchFrames = 0;  // > 0: measure frame times and exit
};

// Returns the process exit status.
int runWindow(const WindowOptions& options);

}  // namespace sdl
