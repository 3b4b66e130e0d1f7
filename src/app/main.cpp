// dragflick: the window by default, or a headless run driven by a script.
#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "backends/headless/Autoplay.h"
#include "backends/headless/Invariants.h"
#include "session/Challenges.h"
#include "session/ScriptRunner.h"
#include "session/Session.h"

#ifdef DRAGFLICK_HAVE_SDL
#include "backends/sdl/Window.h"
#endif

namespace {

// What every frontend's session gets from the command line.
void fill(session::SessionOptions& s, const AppOptions& o) {
  s.seed = o.seed;
  s.prefsPath = o.prefsPath;
  s.recordPath = o.recordPath;
  s.progress = o.importProgress;
}

// The code of the saved progress, read without a game started.
int showProgress(const AppOptions& o) {
  std::string path = o.prefsPath;
#ifdef DRAGFLICK_HAVE_SDL
  // Only a build with SDL can fall back to a default path. Without it, an empty path goes on to
  // the error below and exit code 2.
  if (path.empty()) path = sdl::defaultPrefsPath();
#endif
  if (path.empty()) {
    std::fprintf(stderr, "dragflick: --show-progress needs --prefs PATH in this build\n");
    return 2;
  }
  // Only the preferences path is set, so an import or recording asked for on the same command line
  // does not reach this session.
  session::SessionOptions s;
  s.prefsPath = path;
  session::Session game(s);
  std::printf("%s\n",
              session::encodeProgress(session::readProgress(game.engine().prefs())).c_str());
  return 0;
}

int runHeadless(const AppOptions& o) {
  // Must run before anything is written to the standard streams. From here on, output through
  // std::cout and through printf may come out in a different order than it was written.
  std::ios::sync_with_stdio(false);
  // Autoplay takes precedence over a challenge, and a challenge over a script, so a lower choice
  // is ignored when a higher one is given.
  if (o.autoplay > 0) {
    headless::AutoplayOptions a;
    // AutoplayOptions derives from SessionOptions, so fill sets its shared part and the lines
    // below add what only autoplay has.
    fill(a, o);
    a.matches = o.autoplay;
    a.skill = o.skill;
    a.reportPath = o.reportPath;
    a.chartPath = o.chartPath;
    return headless::runAutoplay(a, std::cout, std::cerr);
  }
  if (!o.challenge.empty()) return session::replayChallenge(o.challenge, &std::cout, std::cerr);
  session::SessionOptions s;
  fill(s, o);
  // The event log goes to stdout and errors go to stderr, so the two can be redirected separately.
  s.eventLog = &std::cout;
  // A replay is a bug report: the first broken invariant stops it, with its frame.
  headless::InvariantCheck invariants;
  return session::runScriptFile(o.scriptPath, s, std::cerr, nullptr, &invariants);
}

int runWindowed(const AppOptions& o) {
#ifdef DRAGFLICK_HAVE_SDL
  sdl::WindowOptions w;
  fill(w, o);
  w.scriptPath = o.scriptPath;
  w.screenshotPath = o.screenshotPath;
  w.fullscreen = o.fullscreen;
  w.noAds = o.noAds;
  w.demoAds = o.demoAds;
  w.benchFrames = o.benchFrames;
  w.challenge = o.challenge;
  w.date = o.date;
  return sdl::runWindow(w);
#else
  (void)o;
  std::fprintf(stderr,
               "dragflick: this build has no window (it was built without SDL2).\n"
               "Run the game headless instead, for example:\n"
               "  dragflick --headless --script scripts/demo.dfs\n");
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLineResult r = parseCommandLine(argc, argv);
  if (!r.ok()) {
    std::fprintf(stderr, "dragflick: %s (see dragflick --help)\n", r.error.c_str());
    return 2;
  }
  // Help is answered before showProgress and the choice of frontend, so it wins over both and
  // opens no session.
  if (r.options.help) {
    std::fputs(commandLineUsage(), stdout);
    return 0;
  }
  if (r.options.showProgress) return showProgress(r.options);
  return r.options.headless ? runHeadless(r.options) : runWindowed(r.options);
}
