// The player's rig, the avatar with its run and shooting motions, the ball, the run camera,
// the diving opponent and the kick-off kicker of the run-start group.
//
// Layout: the rig stands at z = kRigZ and moves only across the pitch (x); the lanes' x are
// taken from the defenders' spawn points, so the player and the defenders share lanes.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Kit.h"
#include "content/PlayScreen.h"
#include "content/Poses.h"
#include "core/CentralModeManager.h"
#include "core/CrowdManager.h"
#include "goalkeeping/Diver.h"
#include "goalkeeping/GoalManager.h"
#include "look/ChaseCamera.h"
#include "platform/Render.h"
#include "platform/Ui.h"
#include "player/Ball.h"
#include "player/LaneReporter.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "player/ReplayOnEnable.h"
#include "player/ballChipper.h"
#include "presentation/DressManager.h"
#include "run/EnemyManager.h"

namespace content {

using platform::AnimatorController;
using platform::AnimCondition;
using platform::AnimEvent;
using platform::AnimKey;
using platform::AnimLayer;
using platform::AnimParam;
using platform::AnimProperty;
using platform::AnimState;
using platform::AnimTrack;
using platform::AnimTransition;
using platform::Callback;
using platform::GameObject;
using platform::Vec3;

namespace player_layout {
constexpr float kRigZ = 0;
constexpr float kLaneMoveTime = 0.2f;
// The ball at the stick, in rig coordinates; StopAndShoot rolls it across to the centre
// lane plus 0.15 and keeps its height and depth.
constexpr Vec3 kBallAtStick{0.15f, 0.12f, 0.75f};
constexpr float kBallSize = 0.16f;           // diameter of the ball mesh
constexpr float kBallContactRadius = 0.12f;  // a little larger than the ball: no tunnelling
// Shooting motion at speed 1: the wind-up comes after the 0.5 s roll to the spot has ended,
// and from the wind-up to the strike there is more than the longest player's clock at the
// slow wind-up speed (0.25 * 1.2 s / 0.15 = 2 s > 1.4 s), so the stick never strikes before
// the shot is released. In Defend the strike (0.9 s) starts the clock after the roll.
constexpr float kShootMotionLength = 1.2f;
constexpr float kWindUpAt = 0.5f;
constexpr float kStrikeAt = 0.75f;
constexpr float kDiverRunTime = 0.55f;
// Stopping to shoot, the avatar steps aside to stand with its stick by the ball, so the
// camera behind it sees the ball at the spot and the shot's first metres.
constexpr float kShootSideStep = 0.5f;

struct Lanes {
  float left = -2.0f, center = 0.0f, right = 2.0f;
};

Vec3 shootingSpot(float centreX) {
  return {centreX + 0.15f, kBallAtStick.y, kRigZ + kBallAtStick.z};
}
}  // namespace player_layout

namespace {

using kit::track;
AnimTrack hold(std::string path, AnimProperty p, float v) {
  return track(std::move(path), p, {{0, v}, {1, v}});
}
AnimState state(std::string name, float length, bool loop, std::vector<AnimTrack> tracks,
                std::vector<AnimEvent> events = {}) {
  AnimState s;
  s.name = std::move(name);
  s.length = length;
  s.loop = loop;
  s.tracks = std::move(tracks);
  s.events = std::move(events);
  return s;
}
AnimCondition isTrue(std::string p) {
  return {AnimCondition::IsTrue, std::move(p), 0};
}
AnimCondition isFalse(std::string p) {
  return {AnimCondition::IsFalse, std::move(p), 0};
}
AnimTransition when(std::string from, std::string to, std::vector<AnimCondition> c) {
  return {std::move(from), std::move(to), std::move(c), false};
}
AnimTransition atEnd(std::string from, std::string to) {
  return {std::move(from), std::move(to), {}, true};
}

// The rig: one lane per move in 0.2 s. Every move ends with the lane reached reported and
// the flags cleared (LaneReporter); a move past an outer lane bumps and is cleared the
// same way, so the next swipe works. "shootPos" takes the rig to the centre lane; leaving
// it reports the centre lane again but keeps the flags: the run has begun, and a swipe made
// in its first frames must move.
std::shared_ptr<const AnimatorController> rigController(const player_layout::Lanes& x) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "PlayerRig";
  c->params = {{AnimParam::Bool, "left", 0},
               {AnimParam::Bool, "right", 0},
               {AnimParam::Bool, "shootPos", 0}};
  const float l = x.left, m = x.center, r = x.right;
  const float move = player_layout::kLaneMoveTime, bump = 0.12f;
  auto posX = [](std::vector<AnimKey> k) { return track("", AnimProperty::PosX, std::move(k)); };
  AnimLayer L;
  L.name = "Lanes";
  L.defaultState = "Center";
  L.states = {
      state("Center", 1, true, {posX({{0, m}, {1, m}})}),
      state("Left", 1, true, {posX({{0, l}, {1, l}})}),
      state("Right", 1, true, {posX({{0, r}, {1, r}})}),
      state("CenterToLeft", move, false, {posX({{0, m}, {1, l}})}, {{1, "reachedLeft"}}),
      state("CenterToRight", move, false, {posX({{0, m}, {1, r}})}, {{1, "reachedRight"}}),
      state("LeftToCenter", move, false, {posX({{0, l}, {1, m}})}, {{1, "reachedCenter"}}),
      state("RightToCenter", move, false, {posX({{0, r}, {1, m}})}, {{1, "reachedCenter"}}),
      state("LeftBlocked", bump, false, {posX({{0, l}, {0.4f, l - 0.15f}, {1, l}})},
            {{1, "reachedLeft"}}),
      state("RightBlocked", bump, false, {posX({{0, r}, {0.4f, r + 0.15f}, {1, r}})},
            {{1, "reachedRight"}}),
      state("CenterToShoot", 0.05f, false, {posX({{0, m}, {1, m}})}, {{1, "reachedCenter"}}),
      state("LeftToShoot", 0.25f, false, {posX({{0, l}, {1, m}})}, {{1, "reachedCenter"}}),
      state("RightToShoot", 0.25f, false, {posX({{0, r}, {1, m}})}, {{1, "reachedCenter"}}),
      state("Shooting", 1, true, {posX({{0, m}, {1, m}})}),
      state("LeaveShooting", 0.05f, false, {posX({{0, m}, {1, m}})}, {{1, "leftShootingSpot"}}),
  };
  // Earlier transitions win: going to the shooting spot beats a pending lane move.
  L.transitions = {
      when("Center", "CenterToShoot", {isTrue("shootPos")}),
      when("Left", "LeftToShoot", {isTrue("shootPos")}),
      when("Right", "RightToShoot", {isTrue("shootPos")}),
      atEnd("CenterToShoot", "Shooting"),
      atEnd("LeftToShoot", "Shooting"),
      atEnd("RightToShoot", "Shooting"),
      when("Shooting", "LeaveShooting", {isFalse("shootPos")}),
      atEnd("LeaveShooting", "Center"),
      when("Center", "CenterToLeft", {isTrue("left")}),
      when("Center", "CenterToRight", {isTrue("right")}),
      when("Left", "LeftBlocked", {isTrue("left")}),
      when("Left", "LeftToCenter", {isTrue("right")}),
      when("Right", "RightBlocked", {isTrue("right")}),
      when("Right", "RightToCenter", {isTrue("left")}),
      atEnd("CenterToLeft", "Left"),
      atEnd("CenterToRight", "Right"),
      atEnd("LeftToCenter", "Center"),
      atEnd("RightToCenter", "Center"),
      atEnd("LeftBlocked", "Left"),
      atEnd("RightBlocked", "Right"),
  };
  c->layers = {std::move(L)};
  return c;
}

// The avatar's poses, seen from behind (it faces up the pitch; its stick hangs on the left
// of the picture). Every state keys the same parts (pose::Figure).
namespace avatar_pose {
using pose::Figure;
constexpr float kFacing = 180;
// Feet on the grass, `lift` above it.
Figure planted(Figure f, float lift = 0) {
  f.at.y = pose::plantedY(f) + lift;
  return f;
}
Figure stride(float legL, float armL, float armR, float lean, float lift) {
  Figure f;
  f.lean = lean, f.legL = legL, f.legR = -legL, f.armL = armL, f.armR = armR;
  return planted(f, lift);
}
}  // namespace avatar_pose

// The avatar. Layer 0: standing and the shooting motion, whose playback speed is
// "shootSpeed"; it calls StartBallShoot at the wind-up and shootBallNow at the strike.
// Layer 1 (weight 1 while running, 0 from the stop to shoot): the run loop, side-steps for
// "left"/"right" and a jump for "up" that clears the flags when it lands.
//
// Weight: the run leans into the pitch and lands on each stride; a side-step tilts into the
// move and settles past upright. The shot steps aside to the ball, sinks into a lunge while
// the clock runs (at a sixth of the speed, so the coil deepens), whips through on the
// release and holds its finish, stick high, while the ball flies.
std::shared_ptr<const AnimatorController> avatarController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "PlayerAvatar";
  c->params = {{AnimParam::Bool, "left", 0},
               {AnimParam::Bool, "right", 0},
               {AnimParam::Bool, "up", 0},
               {AnimParam::Bool, "shoot", 0},
               {AnimParam::Float, "shootSpeed", 1}};
  using avatar_pose::Figure;
  using avatar_pose::kFacing;
  using avatar_pose::planted;
  auto posed = [](std::string name, float length, bool loop, const pose::Keys& keys,
                  std::vector<AnimEvent> events = {}) {
    return state(std::move(name), length, loop, pose::figureTracks("", kFacing, keys),
                 std::move(events));
  };

  const Figure stand;
  const float side = player_layout::kShootSideStep;
  Figure aside = stand;  // by the ball, knees giving a little
  aside.at.x = side, aside.lean = -4, aside.legL = 10, aside.legR = -6, aside.armR = -35;
  aside = planted(aside);
  Figure coil = aside;  // the wind-up: front leg out, weight back, stick drawn back low
  coil.lean = -12, coil.turn = 18, coil.legL = 48, coil.legR = -16, coil.legLOut = 6;
  coil.armL = -35, coil.armLOut = 15, coil.armR = -70, coil.stick = -35;
  coil = planted(coil);
  Figure deep = coil;  // reached only on the slowest clocks
  deep.lean = -16, deep.turn = 24, deep.legL = 55, deep.legR = -14, deep.armR = -80;
  deep = planted(deep);
  deep.stick = pose::stickToGrass(deep, 0.04f, false);  // its head low behind the ball
  Figure strike = deep;  // weight onto the front leg, stick through the ball
  strike.lean = -26, strike.turn = -4, strike.legL = 42, strike.legR = -8, strike.armL = 15;
  strike.armLOut = 10, strike.armR = 50, strike.stick = -5;
  strike = planted(strike);
  strike.stick = pose::stickToGrass(strike, 0.04f, false);
  // On the way through the stick's head drags along the grass behind the hands; it comes
  // over ahead only once the arm is up, where it clears the grass.
  auto drag = [&](float f) {
    Figure d = planted(pose::mix(deep, strike, f));
    d.stick = pose::stickToGrass(d, 0.04f, false);
    return d;
  };
  Figure lift = strike;  // the arm swings up, the stick's head still trailing low
  lift.armR = 105, lift.armROut = 15;
  lift.stick = pose::stickToGrass(lift, 0.04f, false);
  Figure reach = strike;  // the follow-through, stick up along the line of the shot
  reach.lean = -24, reach.turn = -14, reach.legR = -2, reach.armL = 45, reach.armR = 95;
  reach.armROut = 22, reach.stick = 45;
  reach = planted(reach);
  Figure finish = reach;  // held while the ball flies
  finish.lean = -17, finish.turn = -10, finish.legL = 34, finish.legR = -14, finish.armL = 40;
  finish.armR = 92, finish.armROut = 28, finish.stick = 55;
  finish = planted(finish);

  AnimLayer base;
  base.name = "Base";
  base.defaultState = "Idle";
  using player_layout::kStrikeAt;
  using player_layout::kWindUpAt;
  base.states = {
      posed("Idle", 1, true, {{0, stand}, {1, stand}}),
      posed("Shoot", player_layout::kShootMotionLength, false,
            {{0, stand},
             {0.3f, aside},
             {kWindUpAt, coil},
             {0.7f, deep},
             {0.71f, drag(0.2f)},
             {0.72f, drag(0.4f)},
             {0.73f, drag(0.6f)},
             {0.74f, drag(0.8f)},
             {kStrikeAt, strike},
             {0.8f, lift},
             {0.85f, reach},
             {1, finish}},
            {{kWindUpAt, "StartBallShoot"}, {kStrikeAt, "shootBallNow"}}),
  };
  base.states[1].speedParam = "shootSpeed";
  base.transitions = {when("Idle", "Shoot", {isTrue("shoot")}),
                      when("Shoot", "Idle", {isFalse("shoot")})};

  AnimLayer run;
  run.name = "Run";
  run.defaultState = "Running";
  using avatar_pose::stride;
  const Figure reachL = stride(30, -25, -30, -9, 0), passing = stride(0, 0, -20, -7, 0.05f);
  const Figure reachR = stride(-30, 25, -10, -9, 0);
  // A side-step towards `lead` (1 left, -1 right): the hop of the old step with the body
  // tilted into the move, then past upright as the rig stops, then settled.
  auto step = [&](std::string name, float lead) {
    Figure into = stride(-35 * lead, 25 * lead, -25, -8, 0.12f);
    into.tilt = -15 * lead, into.legLOut = 8 * lead, into.legROut = -8 * lead;
    Figure settle = stride(-8 * lead, 6 * lead, -25, -8, 0.02f);
    settle.tilt = 5 * lead;
    return posed(std::move(name), 0.25f, false,
                 {{0, passing}, {0.45f, into}, {0.8f, settle}, {1, passing}});
  };
  Figure air = stride(-50, -60, -60, -6, 0);  // tucked, the root as high as the old jump
  air.legR = -50, air.at.y = 0.55f;
  run.states = {
      posed("Running", 0.5f, true,
            {{0, reachL}, {0.25f, passing}, {0.5f, reachR}, {0.75f, passing}, {1, reachL}}),
      step("StepLeft", 1),
      step("StepRight", -1),
      posed("Jump", 0.45f, false, {{0, passing}, {0.5f, air}, {1, passing}},
            {{1, "resetMoveFlags"}}),
  };
  run.transitions = {when("Running", "StepLeft", {isTrue("left")}),
                     when("Running", "StepRight", {isTrue("right")}),
                     when("Running", "Jump", {isTrue("up")}),
                     atEnd("StepLeft", "Running"),
                     atEnd("StepRight", "Running"),
                     atEnd("Jump", "Running")};
  c->layers = {std::move(base), std::move(run)};
  return c;
}

// The opponent who dives in for the ball: runs in from the front left and slides onto the
// shooting spot, ending with its contact volume over the ball. World coordinates. Its root's
// path carries the contact volume: only the limbs may change without changing the game.
std::shared_ptr<const AnimatorController> diverController(Vec3 spot) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Diver";
  using P = AnimProperty;
  const Vec3 from = spot + Vec3{-2.6f, 0, 3.4f};
  const Vec3 to = spot + Vec3{0, 0, 0.35f};
  AnimLayer L;
  L.name = "Base";
  L.defaultState = "DiveIn";
  L.states = {
      state("DiveIn", player_layout::kDiverRunTime, false,
            {track("", P::PosX, {{0, from.x}, {1, to.x}}), hold("", P::PosY, 0),
             track("", P::PosZ, {{0, from.z}, {1, to.z}}),
             track("", P::RotX, {{0, 0}, {0.6f, -10}, {1, -70}}),
             // Two strides, the arms gathered back at the take-off, then thrown
             // out ahead at the ball as the body goes down along the grass.
             track("LegL", P::RotX, {{0, 30}, {0.3f, -30}, {0.6f, 30}, {0.8f, -15}, {1, -25}}),
             // The legs kick apart at the take-off, so the front one clears the grass.
             track("LegL", P::RotZ, {{0, 0}, {0.6f, 0}, {0.66f, -34}, {0.85f, -20}, {1, -8}}),
             track("LegR", P::RotZ, {{0, 0}, {0.6f, 0}, {0.66f, 34}, {0.85f, 20}, {1, 8}}),
             track("LegR", P::RotX, {{0, -30}, {0.3f, 30}, {0.6f, -38}, {1, -32}}),
             track("ArmL", P::RotX, {{0, -25}, {0.3f, 25}, {0.55f, -45}, {1, 160}}),
             track("ArmR", P::RotX, {{0, -10}, {0.3f, -30}, {0.55f, -40}, {1, 150}}),
             // The stick arm swings out wide, the stick along it, so the stick's
             // head stays off the grass as the body goes down.
             track("ArmR", P::RotZ, {{0, 0}, {0.45f, 0}, {0.6f, 65}, {0.85f, 55}, {1, 20}}),
             track("ArmR/Stick", P::RotX, {{0, -60}, {0.45f, -60}, {0.65f, 0}, {1, 0}})})};
  c->layers = {std::move(L)};
  return c;
}

// The kick-off: the kicker chips the ball towards the player, then, from the second round
// on, the pass choice comes up. Once per kick-off (replayed each time the group shows).
std::shared_ptr<const AnimatorController> kickerController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "KickOff";
  using P = AnimProperty;
  AnimLayer L;
  L.name = "Base";
  L.defaultState = "KickOff";
  L.states = {
      state("KickOff", 1.6f, false,
            {track("ArmR", P::RotX, {{0, -20}, {0.42f, -80}, {0.5f, 50}, {0.7f, 20}, {1, -20}}),
             track("ArmL", P::RotX, {{0, 0}, {0.42f, -30}, {0.5f, 20}, {1, 0}}),
             track("KickBall", P::PosY, {{0, 0.08f}, {0.5f, 0.08f}, {0.65f, 1.3f}, {0.85f, 0.08f}}),
             track("KickBall", P::PosZ, {{0, -0.6f}, {0.5f, -0.6f}, {0.85f, -4.5f}}),
             track("KickBall", P::Scale, {{0, 0.16f}, {0.85f, 0.16f}, {0.9f, 0}})},
            {{0.5f, "playhockeySound"}, {0.7f, "EnableBallPass"}})};
  c->layers = {std::move(L)};
  return c;
}

// The dresser finds a figure's head at child 2 and its body at child 3; the limbs keep
// their names, which is what the animations address.
GameObject* dressable(GameObject* f) {
  for (const char* part : {"Head", "Body", "LegL", "LegR"})
    if (GameObject* c = f->findChild(part)) {
      c->setParent(nullptr);
      c->setParent(f);
    }
  return f;
}

// Lanes from the defenders' spawn points (left, centre, right), when the run places them all.
player_layout::Lanes lanesOf(const PlayScreen& s) {
  player_layout::Lanes lanes;
  const auto& p = s.need<EnemyManager>().SpawnPoints;
  if (p[0] && p[1] && p[2]) lanes = {p[0]->position().x, p[1]->position().x, p[2]->position().x};
  return lanes;
}

}  // namespace

void buildPlayer(PlayScreen& s) {
  s.begin(Step::buildPlayer);
  GameObject* rig = s.engine.createObject("PlayerManager", s.root);
  rig->localPosition = {0, 0, player_layout::kRigZ};

  // The avatar must be the rig's first child. It faces up the pitch, towards the goal.
  GameObject* avatar = dressable(kit::figure(rig, "Player"));
  avatar->setEulerAngles({0, 180, 0});
  auto* player = avatar->addComponent<Player>();
  auto* avatarAnim = avatar->addComponent<platform::Animator>();
  avatarAnim->setController(avatarController());
  avatarAnim->bindEvent("StartBallShoot", Callback::of(player, &Player::StartBallShoot));
  avatarAnim->bindEvent("shootBallNow", Callback::of(player, &Player::shootBallNow));
  avatarAnim->bindEvent("resetMoveFlags", Callback::of(player, &Player::resetMoveFlags));

  // What defenders tackle and medals are picked up by.
  GameObject* body = s.engine.createObject("PlayerBody", rig);
  body->tag = "Player";
  auto* bodyVolume = body->addComponent<platform::TriggerVolume>();
  bodyVolume->center = {0, 0.9f, 0};
  bodyVolume->halfExtents = {0.3f, 0.9f, 0.35f};

  GameObject* ballPosition = s.engine.createObject("ballPosition", rig);
  ballPosition->localPosition = player_layout::kBallAtStick;

  GameObject* ballObject =
      kit::mesh(rig, "Ball", platform::MeshKind::Sphere, player_layout::kBallAtStick,
                {player_layout::kBallSize, player_layout::kBallSize, player_layout::kBallSize},
                {1, 1, 1, 1}, "ball");
  auto* ball = ballObject->addComponent<Ball>();
  ball->ballSpeed = 1;
  auto* ballShadow = ballObject->addComponent<platform::BlobShadow>();
  ballShadow->radius = 0.75f;  // of the ball's size
  ballShadow->strength = 0.6f;
  auto* trail = ballObject->addComponent<platform::Trail>();
  trail->time = 0.25f;
  trail->width = 0.08f;
  trail->color = {1, 1, 0.85f, 0.7f};
  auto* ballVolume = ballObject->addComponent<platform::TriggerVolume>();
  ballVolume->shape = platform::TriggerVolume::Shape::Sphere;
  ballVolume->radius = player_layout::kBallContactRadius / player_layout::kBallSize;

  GameObject* camera = s.engine.createObject("PlayerCamera", s.root);
  auto* cam = camera->addComponent<platform::Camera>();
  cam->fieldOfView = ChaseCamera::kRunFov;
  cam->priority = 0;
  auto* chase = camera->addComponent<ChaseCamera>();
  chase->camera = cam;
  chase->rig = rig;

  auto* manager = rig->addComponent<PlayerManager>();
  manager->ball = ball;
  manager->ballPosition = ballPosition;
  manager->playerCamera = camera;
  rig->addComponent<platform::Animator>();  // controller set in wire, once the lanes are known
  auto* reporter = rig->addComponent<LaneReporter>();
  reporter->playerManager = manager;

  // The diving opponent: off until the player aims no shot.
  // Untinted, so the opponent's kit it is given shows in its own colours.
  GameObject* diver = dressable(kit::figure(s.root, "Diver"));
  diver->tag = "diver";
  auto* diverVolume = diver->addComponent<platform::TriggerVolume>();
  diverVolume->center = {0, 0.5f, 0};
  diverVolume->halfExtents = {0.5f, 0.5f, 0.5f};
  diver->addComponent<platform::Animator>();
  diver->addComponent<Diver>();
  diver->addComponent<ReplayOnEnable>()->state = "DiveIn";
  diver->setActive(false);

  player->ball = ball;
  player->diver = diver;
}

void wirePlayer(PlayScreen& s) {
  s.begin(Step::wirePlayer);
  GameObject* rig = s.need<PlayerManager>().gameObject();
  const player_layout::Lanes lanes = lanesOf(s);
  rig->localPosition.x = lanes.center;

  auto* rigAnim = rig->getComponent<platform::Animator>();
  rigAnim->setController(rigController(lanes));
  auto* reporter = rig->getComponent<LaneReporter>();
  rigAnim->bindEvent("reachedLeft", Callback::of(reporter, &LaneReporter::reachedLeft));
  rigAnim->bindEvent("reachedCenter", Callback::of(reporter, &LaneReporter::reachedCenter));
  rigAnim->bindEvent("leftShootingSpot", Callback::of(reporter, &LaneReporter::leftShootingSpot));
  rigAnim->bindEvent("reachedRight", Callback::of(reporter, &LaneReporter::reachedRight));

  // The shooting spot is where StopAndShoot rolls the ball: the centre lane plus 0.15.
  const Vec3 spot = player_layout::shootingSpot(lanes.center);
  if (GameObject* diver = s.need<Player>().diver) {
    diver->localPosition = spot + Vec3{-2.6f, -spot.y, 3.4f};
    diver->getComponent<platform::Animator>()->setController(diverController({spot.x, 0, spot.z}));
    // It wears the opponent's kit each time it comes on.
    diver->getComponent<ReplayOnEnable>()->onEnabled =
        Callback::of(&s.need<DressManager>(), &DressManager::setDiverDress);
  }

  // The kicker stands in front of the run-start group, chipping the ball to the player.
  GameObject* startRun = s.need<CrowdManager>().startRun;
  if (!DRAGFLICK_CHECK(startRun, "the run-start group the kicker stands in front of")) return;
  GameObject* kicker = dressable(kit::figure(startRun, "Kicker"));
  kicker->localPosition = {lanes.center - 0.6f, 0, 4.6f};
  kit::mesh(kicker, "KickBall", platform::MeshKind::Sphere, {0, 0.08f, -0.6f},
            {0.16f, 0.16f, 0.16f}, {1, 1, 1, 1}, "ball");
  auto* chipper = kicker->addComponent<ballChipper>();
  chipper->ballPassPanel = s.panel("ballPassPanel");
  auto* kick = kicker->addComponent<platform::Animator>();
  kick->setController(kickerController());
  kick->bindEvent("playhockeySound", Callback::of(chipper, &ballChipper::playhockeySound));
  kick->bindEvent("EnableBallPass", Callback::of(chipper, &ballChipper::EnableBallPass));
  kicker->addComponent<ReplayOnEnable>()->state = "KickOff";
}

}  // namespace content
