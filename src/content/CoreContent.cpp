// Game flow core: the mode machine with its listeners, the touch surface, the object pool
// (other subsystems append their pools in their own build) and the crowd groups.
#include <memory>
#include <string>

#include "content/Kit.h"
#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "core/CrowdManager.h"
#include "core/ObjectPoolManager.h"
#include "core/TouchInputManager.h"
#include "goalkeeping/EmptyCamera.h"
#include "goalkeeping/GoalManager.h"
#include "player/PlayerManager.h"
#include "presentation/UIManager.h"
#include "run/EnemyManager.h"
#include "run/GroundManager.h"

namespace content {

namespace {
using platform::AnimatorController;
using platform::AnimCondition;
using platform::AnimKey;
using platform::AnimLayer;
using platform::AnimParam;
using platform::AnimProperty;
using platform::AnimState;
using platform::AnimTrack;
using platform::AnimTransition;
using platform::GameObject;
using platform::Vec3;

// Swipe bands as the sine of the angle above the horizontal: level below ~23.6 deg, diagonal
// up to ~64.2 deg, Top above. The command swipes (0, 45, 90 deg) sit well inside their bands,
// a lane-change flick may rise a little, and an upward thumb flick may lean ~25 deg.
constexpr float kDirUpLimit = 0.4f;
constexpr float kDirTopUpLimit = 0.9f;
// A drag counts once it is 16 reference pixels from its press point. The 720 pixels span a
// phone about 65 mm wide, so that is 1.5 mm: more than a thumb's wobble as it lands (a
// 3 px wobble then errs by at most 11 deg at the first counted move, inside every band's
// margin), and the usual touch slop of 8 dp on a 360 dp wide phone. A flick covers it within
// a frame, and the script's and the keys' swipes (20 px a move) count from their first move.
constexpr float kDragDeadZone = 16;

constexpr int kCheerSquadSize = 10;
constexpr int kRunStartSize = 5;

using kit::track;

AnimState loopState(std::string name, float length) {
  AnimState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = true;
  return s;
}

// Limbs hang from their top joint: RotZ swings an arm sideways (ArmL negative goes out to
// the figure's side, ArmR positive), RotX positive swings it forward towards the camera.
AnimState clapState() {
  AnimState s = loopState("Clap", 0.5f);
  s.tracks = {track("ArmL", AnimProperty::RotX, {{0, 80}, {1, 80}}),
              track("ArmR", AnimProperty::RotX, {{0, 80}, {1, 80}}),
              track("ArmL", AnimProperty::RotZ, {{0, -25}, {0.5f, -4}, {1, -25}}),
              track("ArmR", AnimProperty::RotZ, {{0, 25}, {0.5f, 4}, {1, 25}})};
  return s;
}
AnimState jumpState() {
  AnimState s = loopState("Jump", 0.6f);
  s.tracks = {track("", AnimProperty::PosY, {{0, 0}, {0.5f, 0.45f}, {1, 0}}, true),
              track("ArmL", AnimProperty::RotZ, {{0, -150}, {0.5f, -170}, {1, -150}}),
              track("ArmR", AnimProperty::RotZ, {{0, 150}, {0.5f, 170}, {1, 150}}),
              track("LegL", AnimProperty::RotX, {{0, 0}, {0.5f, -20}, {1, 0}}),
              track("LegR", AnimProperty::RotX, {{0, 0}, {0.5f, -20}, {1, 0}})};
  return s;
}
AnimState waveState() {
  AnimState s = loopState("Wave", 0.8f);
  s.tracks = {track("ArmR", AnimProperty::RotZ, {{0, 135}, {0.5f, 170}, {1, 135}}),
              track("ArmL", AnimProperty::RotZ, {{0, -10}, {1, -10}}),
              track("", AnimProperty::RotY, {{0, -8}, {0.5f, 8}, {1, -8}})};
  return s;
}
AnimState pumpState() {
  AnimState s = loopState("Pump", 0.7f);
  s.tracks = {track("ArmL", AnimProperty::RotZ, {{0, -30}, {0.5f, -165}, {1, -30}}),
              track("ArmR", AnimProperty::RotZ, {{0, 165}, {0.5f, 30}, {1, 165}}),
              track("", AnimProperty::PosY,
                    {{0, 0}, {0.25f, 0.15f}, {0.5f, 0}, {0.75f, 0.15f}, {1, 0}}, true)};
  return s;
}

// The cheering squad: "cheer" picks one of four cheers by its value modulo 4, so every
// member's draw (0..2 for the first, up to 3 + 7i for member i) spreads over all of them.
std::shared_ptr<const AnimatorController> cheerController(int squadSize) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "CheerSquad";
  c->params = {AnimParam{AnimParam::Int, "cheer", 0}};
  AnimLayer layer;
  layer.name = "Base";
  layer.defaultState = "Clap";
  layer.states = {clapState(), jumpState(), waveState(), pumpState()};
  const int values = 3 + 7 * (squadSize - 1);
  for (int v = 0; v < values; ++v) {
    AnimTransition t;
    t.to = layer.states[static_cast<std::size_t>(v % 4)].name;
    t.conditions = {AnimCondition{AnimCondition::Equals, "cheer", static_cast<float>(v)}};
    layer.transitions.push_back(std::move(t));
  }
  c->layers = {std::move(layer)};
  return c;
}

// Jogging on the spot while waiting for the kick-off or the opponent's shot; the front-menu
// figure and the captains sway gently.
std::shared_ptr<const AnimatorController> idleController(std::string name, float bounce,
                                                         float length) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(name);
  AnimState s = loopState("Idle", length);
  s.tracks = {track("", AnimProperty::PosY, {{0, 0}, {0.5f, bounce}, {1, 0}}, true),
              track("ArmL", AnimProperty::RotX, {{0, -10}, {0.5f, 10}, {1, -10}}),
              track("ArmR", AnimProperty::RotX, {{0, 10}, {0.5f, -10}, {1, 10}})};
  AnimLayer layer;
  layer.name = "Base";
  layer.defaultState = "Idle";
  layer.states = {std::move(s)};
  c->layers = {std::move(layer)};
  return c;
}

GameObject* animatedFigure(GameObject* parent, std::string_view name, Vec3 pos,
                           const std::shared_ptr<const AnimatorController>& controller) {
  GameObject* f = kit::figure(parent, name);
  f->localPosition = pos;
  f->addComponent<platform::Animator>()->setController(controller);
  return f;
}

// The front-menu hero keeps the ball up on the stick's head: two low taps, then one flicked
// high that it watches up and down, the other arm out for balance.
constexpr Vec3 kHeroBallAt{0.32f, 0.7f, -1.22f};  // on the stick's head, held out low
std::shared_ptr<const AnimatorController> heroController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "HeroTricks";
  AnimState s = loopState("KeepyUppy", 2.4f);
  // The ball's height above the stick: parabolas between the taps at 0, 1/3 and 2/3.
  std::vector<platform::AnimKey> ball;
  const float taps[4] = {0, 1 / 3.0f, 2 / 3.0f, 1}, apex[3] = {0.32f, 0.32f, 0.9f};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 8; ++i) {
      const float f = float(i) / 8, t = taps[k] + (taps[k + 1] - taps[k]) * f;
      ball.push_back({t, kHeroBallAt.y + apex[k] * 4 * f * (1 - f)});
    }
  ball.push_back({1, kHeroBallAt.y});
  auto tapping = [](float low, float high) {
    return std::vector<platform::AnimKey>{{0, low},      {0.08f, high},   {1 / 3.0f, low},
                                          {0.41f, high}, {2 / 3.0f, low}, {0.74f, high + 8},
                                          {0.9f, high},  {1, low}};
  };
  s.tracks = {
      track("HeroBall", AnimProperty::PosY, std::move(ball)),
      track("ArmR", AnimProperty::RotX, tapping(30, 36)),
      track("ArmR/Stick", AnimProperty::RotX, tapping(40, 36)),
      track("ArmL", AnimProperty::RotZ, {{0, -16}, {0.5f, -22}, {1, -16}}),
      track("ArmL", AnimProperty::RotX, {{0, 15}, {1, 15}}),
      track("Head", AnimProperty::RotX, {{0, 18}, {0.7f, 10}, {0.8f, -8}, {0.92f, 12}, {1, 18}}),
      track("Head", AnimProperty::RotY, {{0, -22}, {1, -22}}),  // on the ball, out to its right
      track("", AnimProperty::PosY,
            {{0, 0},
             {0.17f, 0.03f},
             {1 / 3.0f, 0},
             {0.5f, 0.03f},
             {2 / 3.0f, 0},
             {0.8f, 0.06f},
             {1, 0}},
            true)};
  AnimLayer layer;
  layer.name = "Base";
  layer.defaultState = "KeepyUppy";
  layer.states = {std::move(s)};
  c->layers = {std::move(layer)};
  return c;
}

// Where the front-menu figure and the captains stand, and the cameras that frame them from
// in front of the avatar: the figure fills the open middle of the menu between its title and
// its buttons, the captains the room between the pre-match card and the start button.
constexpr float kStageZ = 6.8f, kCaptainX = 0.6f;
// The hero turned three-quarters, so its stick held out in front is seen from the side with
// the ball over its head, a little left of the middle to leave the stick room.
constexpr float kHeroX = -0.35f, kHeroTurn = -25;
constexpr Vec3 kHeroCameraAt{0, 1.3f, 3.0f}, kCaptainsCameraAt{0, 1.45f, 2.0f};
constexpr float kHeroCameraPitch = 3, kCaptainsCameraPitch = 2.6f, kStageCameraFov = 50;
constexpr int kStageCameraPriority = 30;  // above every mode's camera

void stageCamera(GameObject* group, std::string_view name, Vec3 at, float pitch) {
  GameObject* o = group->engine().createObject(name, group);
  o->localPosition = at;
  o->setEulerAngles({pitch, 0, 0});
  auto* cam = o->addComponent<platform::Camera>();
  cam->fieldOfView = kStageCameraFov;
  cam->priority = kStageCameraPriority;
}

// The four groups stand beyond the player's spot, facing the run camera.
void buildCrowd(PlayScreen& s) {
  GameObject* own = s.engine.createObject("Crowd", s.root);
  auto* crowd = own->addComponent<CrowdManager>();

  crowd->startRun = s.engine.createObject("StartRunCrowd", own);
  const auto jog = idleController("RunStartIdle", 0.12f, 0.45f);
  for (int i = 0; i < kRunStartSize; ++i) {
    const float x = (static_cast<float>(i) - (kRunStartSize - 1) / 2.0f) * 1.3f;
    animatedFigure(crowd->startRun, "Runner" + std::to_string(i), {x, 0, 6.0f}, jog);
  }

  crowd->cheer = s.engine.createObject("CheerSquad", own);
  const auto cheers = cheerController(kCheerSquadSize);
  for (int i = 0; i < kCheerSquadSize; ++i) {
    const int row = i / 5, col = i % 5;
    const float x = (static_cast<float>(col) - 2.0f) * 1.2f + (row ? 0.6f : 0.0f);
    animatedFigure(crowd->cheer, "Cheerer" + std::to_string(i), {x, 0, 5.0f + 1.6f * row}, cheers);
  }

  // The front-menu figure and the two captains stand beyond the avatar and are seen by a
  // camera of their own, placed in front of the avatar: nobody stands in front of them, and
  // they show whatever camera the mode keeps (the menus' empty sky included). The camera
  // shows and hides with its group. The kits manager dresses the front-menu figure itself,
  // the group's first child.
  const auto sway = idleController("StandingIdle", 0.03f, 2.0f);
  crowd->startPlayer = s.engine.createObject("StartPlayer", own);
  GameObject* hero =
      animatedFigure(crowd->startPlayer, "StandingFigure", {kHeroX, 0, kStageZ}, heroController());
  hero->setEulerAngles({0, kHeroTurn, 0});
  kit::mesh(hero, "HeroBall", platform::MeshKind::Sphere, kHeroBallAt, {0.16f, 0.16f, 0.16f},
            {1, 1, 1, 1}, "ball");
  stageCamera(crowd->startPlayer, "HeroCamera", kHeroCameraAt, kHeroCameraPitch);

  crowd->matchCaptains = s.engine.createObject("MatchCaptains", own);
  animatedFigure(crowd->matchCaptains, "PlayerCaptain", {-kCaptainX, 0, kStageZ}, sway);
  animatedFigure(crowd->matchCaptains, "EnemyCaptain", {kCaptainX, 0, kStageZ}, sway);
  stageCamera(crowd->matchCaptains, "CaptainsCamera", kCaptainsCameraAt, kCaptainsCameraPitch);

  // Nothing shows until the first mode says so.
  crowd->startPlayer->setActive(false);
  crowd->matchCaptains->setActive(false);
  crowd->cheer->setActive(false);
}

template <class T>
void listen(PlayScreen& s, CentralModeManager* central) {
  central->playModeEvent.addListener(&s.need<T>(), &T::setMode);
}
}  // namespace

void buildCore(PlayScreen& s) {
  s.begin(Step::buildCore);
  s.engine.createObject("CentralModeManager", s.root)->addComponent<CentralModeManager>();

  // The whole screen is the touch surface: every press that misses a button is a swipe.
  GameObject* surface = kit::fullScreen(kit::uiObject(s.canvas, "TouchSurface", {}));
  auto* touch = surface->addComponent<TouchInputManager>();
  touch->dirUpLimit = kDirUpLimit;
  touch->dirTopUpLimit = kDirTopUpLimit;
  s.engine.ui().dragDeadZone = kDragDeadZone;

  // Pools are appended by their owners' builds (see ObjectPoolManager.h).
  s.engine.createObject("ObjectPool", s.root)->addComponent<ObjectPoolManager>();

  buildCrowd(s);
}

void wireCore(PlayScreen& s) {
  s.begin(Step::wireCore);
  auto* central = &s.need<CentralModeManager>();
  central->playerManager = &s.need<PlayerManager>();
  central->goalManager = &s.need<GoalManager>();
  s.need<TouchInputManager>().centralModeManager = central;

  // The seven listeners of the play-mode broadcast.
  listen<CrowdManager>(s, central);
  listen<GroundManager>(s, central);
  listen<EnemyManager>(s, central);
  listen<PlayerManager>(s, central);
  listen<GoalManager>(s, central);
  listen<EmptyCamera>(s, central);
  listen<UIManager>(s, central);
}

}  // namespace content
