#pragma once
// The play screen: builds every object, reference, pool, tuning value, animation controller
// and UI layout of the game, and names what the runner and the renderer need to find.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Check.h"
#include "platform/Engine.h"

class DressManager;
class EnemyManager;
class FrontLevelManager;
class InterLevelManager;
class MatchEndPanel;
class MatchManager;
class PausePanel;
class RatingPanel;
class StadiumBackGroundManager;
class TournamentManager;
class UIManager;

namespace content {

class SettingsPanel;

// The steps that make the screen, in the order they run. Creation order is update order
// (and so the event log), and each wire finds what the builds made, the effects and the
// run's life dress what the wires connected: so every step checks it comes next.
enum class Step : std::uint8_t {
  buildCore,
  buildRun,
  buildPlayer,
  buildGoalkeeping,
  buildMatch,
  buildPresentation,
  buildAds,
  wireCore,
  wireRun,
  wirePlayer,
  wireGoalkeeping,
  wireMatch,
  wirePresentation,
  wireAds,
  wireEffects,
  wireRunLife,
  buildChallenges,
  done,
};

struct PlayScreen {
  platform::Engine& engine;
  platform::GameObject* root = nullptr;    // the 3D scene
  platform::GameObject* canvas = nullptr;  // the UI, on the 720x1280 reference screen
  // Panels by dump name (frontMenu, countrySelector, ..., demoAd); see the runner's dump.
  std::vector<std::pair<std::string, platform::GameObject*>> panels;

  // What a subsystem's build hands on to its own wiring.
  struct RunParts {
    EnemyManager* enemies = nullptr;
  } run;
  struct MatchParts {
    InterLevelManager* countries = nullptr;
    MatchManager* match = nullptr;
    TournamentManager* tournament = nullptr;
    StadiumBackGroundManager* stadium = nullptr;
    MatchEndPanel* endPanel = nullptr;
    platform::GameObject* tournamentPanel = nullptr;
  } match;
  struct PresentationParts {
    UIManager* ui = nullptr;
    DressManager* dress = nullptr;
    PausePanel* pause = nullptr;
    RatingPanel* rating = nullptr;
    FrontLevelManager* front = nullptr;
    platform::Image* clockFace = nullptr;
    platform::GameObject* shotClock = nullptr;
    platform::Label* goalDistance = nullptr;
    platform::GameObject* hud = nullptr;
    platform::GameObject* medals = nullptr;
    SettingsPanel* settings = nullptr;
  } presentation;

  explicit PlayScreen(platform::Engine& e) : engine(e) {}
  platform::GameObject* panel(const std::string& name) const {
    for (const auto& [n, o] : panels)
      if (n == name) return o;
    return nullptr;
  }

  // Starts `step`: checked to be the next one (see Step).
  void begin(Step step) {
    DRAGFLICK_CHECK(step == next_, "the play screen's steps run once each, in their order");
    next_ = static_cast<Step>(static_cast<int>(step) + 1);
  }
  Step next() const { return next_; }

  // The component of type T that some build made. Content is fixed code, so a missing one is
  // a wiring mistake: checked, and a screen cannot be built without it.
  template <class T>
  T& need() const {
    T* t = engine.findComponent<T>();
    if (!t) {
      platform::checkFailed(__FILE__, __LINE__, "the play screen has every part it wires",
                            typeid(T).name());
      std::abort();
    }
    return *t;
  }

 private:
  Step next_ = Step::buildCore;
};

// Each subsystem's content: build creates its objects and components and sets their
// fields; wire, run after every build, sets references across subsystems (find them with
// need<T>(), since no awake has run yet). Then every awake runs.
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
