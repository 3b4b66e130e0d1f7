#pragma once
// The play screen: builds every object, reference, pool, tuning value, animation controller
// and UI layout of the game, and names what the runner and the renderer need to find.
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace content {

struct PlayScreen {
  platform::Engine& engine;
  platform::GameObject* root = nullptr;    // the 3D scene
  platform::GameObject* canvas = nullptr;  // the UI, on the 720x1280 reference screen
  // Panels by dump name (frontMenu, countrySelector, ..., demoAd); see the runner's dump.
  std::vector<std::pair<std::string, platform::GameObject*>> panels;

  explicit PlayScreen(platform::Engine& e) : engine(e) {}
  platform::GameObject* panel(const std::string& name) const {
    for (const auto& [n, o] : panels)
      if (n == name) return o;
    return nullptr;
  }
};

// Each subsystem's content: build creates its objects and components and sets their
// fields; wire, run after every build, sets references across subsystems (find them with
// engine.findComponent<T>(), since no awake has run yet). Then every awake runs.
void buildCore(PlayScreen& s);
void buildRun(PlayScreen& s);
void buildPlayer(PlayScreen& s);
void buildGoalkeeping(PlayScreen& s);
void buildMatch(PlayScreen& s);
void buildPresentation(PlayScreen& s);
void buildAds(PlayScreen& s);
void wireCore(PlayScreen& s);
void wireRun(PlayScreen& s);
void wirePlayer(PlayScreen& s);
void wireGoalkeeping(PlayScreen& s);
void wireMatch(PlayScreen& s);
void wirePresentation(PlayScreen& s);
void wireAds(PlayScreen& s);
// The look of the game's moments (sprays, dust, shakes, slow motion, confetti): after every
// wire, since it dresses what the others built.
void wireEffects(PlayScreen& s);
// Life in the dribble (teammates and an umpire alongside, the crowd, the distance's pulse,
// speed lines): after the effects, for the same reason.
void wireRunLife(PlayScreen& s);

// Builds the whole screen in the order above, wires it, then wakes it (engine.endBuild).
// The first engine step runs the before-first-frame callbacks.
void buildPlayScreen(PlayScreen& s);

}  // namespace content
