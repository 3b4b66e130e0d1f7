// The goal with its keeper, the six aiming points, the net, the Defend camera, the goal's
// place when the user defends, and the empty camera of the tournament selection.
//
// Goal coordinates: origin on the goal line's centre, x across (+x is the keeper's left,
// the player's right), y up, +z into the net; the goal faces the player down -z.
// Every aiming point lies inside the net's volume, so a shot the keeper does not stop
// always touches the net. The keeper's contact volume ("Hands") rests at chest height in
// the middle, clear of all six lines of fire, and each dive carries it onto the line of
// its own point only, just in front of the goal line: a dive saves its own point and no
// other, and a keeper that does not dive saves nothing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Kit.h"
#include "content/PlayScreen.h"
#include "content/Poses.h"
#include "goalkeeping/AimMarks.h"
#include "goalkeeping/EmptyCamera.h"
#include "goalkeeping/GoalManager.h"
#include "goalkeeping/NetHit.h"
#include "goalkeeping/SeeThrough.h"
#include "goalkeeping/ShotWatch.h"
#include "player/Ball.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "run/EnemyManager.h"
#include "run/GroundManager.h"
#include "run/MovingObject.h"

namespace content {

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

namespace {

// Field-hockey goal: 3.66 wide, 2.14 high, 1.2 deep.
constexpr float kHalfWidth = 1.83f, kHeight = 2.14f, kDepth = 1.2f;
constexpr float kBoardHeight = 0.46f;
// Aiming points, 0.35 behind the goal line.
constexpr float kPointX = 1.35f, kPointLow = 0.3f, kPointHigh = 1.75f, kPointZ = 0.35f;
// The keeper stands just in front of the line; its hands volume is 0.3 in front of it.
constexpr float kKeeperZ = -0.25f;
constexpr float kHandsZ = -0.05f;  // relative to the keeper
constexpr Vec3 kHandsHalf{0.35f, 0.35f, 0.25f};
constexpr float kHandsRestY = 1.0f;
constexpr float kDiveTime = 0.3f;  // well before any shot arrives (0.8 s or more)
// The aiming marks: discs just in front of the keeper, so it never hides one.
constexpr float kMarkZ = kKeeperZ - 0.3f, kMarkSize = 0.36f;
constexpr float kRimBehind = 0.02f;  // towards the keeper, so the mark draws over its rim
const platform::Color kRimColour{0.04f, 0.06f, 0.14f, 0.85f};
// Where the run's approach stops the goal, ahead of the shooting spot, when the run does
// not bring one (used only if the pitch has no spawn points).
constexpr float kFallbackShotDistance = 10.0f;

struct Aim {
  const char* name;
  float x, y;
};
// Named from the keeper's side: its left is +x.
constexpr Aim kAims[6] = {{"leftTop", kPointX, kPointHigh},   {"rightTop", -kPointX, kPointHigh},
                          {"leftBottom", kPointX, kPointLow}, {"rightBottom", -kPointX, kPointLow},
                          {"bottom", 0, kPointLow},           {"up", 0, kPointHigh}};

using kit::track;
AnimCondition is(const char* p, bool v) {
  return {v ? AnimCondition::IsTrue : AnimCondition::IsFalse, p, 0};
}

// The line of fire from the shooting spot (goal coordinates) to an aiming point, where it
// crosses the plane at depth z.
Vec3 lineAt(Vec3 spot, const Aim& a, float z) {
  const Vec3 point{a.x, a.y, kPointZ};
  const float f = (z - spot.z) / (point.z - spot.z);
  return spot + (point - spot) * f;
}
Vec3 lineAtHands(Vec3 spot, const Aim& a) {
  return lineAt(spot, a, kKeeperZ + kHandsZ);
}

// The keeper's figure, in goal coordinates (it faces the shooter down -z, so its roll to
// its own left, +x, is a negative RotZ). Both arms reach the same way, the leading one `out`
// degrees from hanging (180 = straight over the head) and the other crossed over parallel to
// it; their gloves' midpoint, as kit::figure builds the arms (shoulders 0.32 out at 1.43,
// gloves 0.6 down the arm), for a dive to `side`.
constexpr float kShoulderY = 1.43f, kArm = 0.6f;
constexpr float kDivePivot = 0.9f;  // a dive turns the body about its hips
constexpr float kRadians = 3.14159265f / 180;
platform::Vec2 gloves(float out, float side) {
  return {side * kArm * std::sin(out * kRadians), kShoulderY - kArm * std::cos(out * kRadians)};
}
// The root's place for a figure rolled by `roll` about its hips, with the hips at `hips`.
Vec3 rolledRoot(float roll, platform::Vec2 hips) {
  const float a = roll * kRadians;
  return {hips.x + kDivePivot * std::sin(a), hips.y - kDivePivot * std::cos(a), 0};
}
// The hips that put the gloves of a figure rolled by `roll` on `hands`, no lower than `lowest`
// (a body lying on its side keeps its shoulder on the grass).
platform::Vec2 hipsFor(Vec3 hands, float roll, platform::Vec2 glovesAt, float lowest) {
  const float a = roll * kRadians, gx = glovesAt.x, gy = glovesAt.y - kDivePivot;
  const platform::Vec2 reach{gx * std::cos(a) - gy * std::sin(a),
                             gx * std::sin(a) + gy * std::cos(a)};
  return {hands.x - reach.x, std::max(lowest, hands.y - reach.y)};
}

// The figure's motion for each dive, on a layer of its own so that the save volume's dive
// (layer 0) stays as it was: a quick load off the far foot, the spring, the stretch at full
// length when the hands arrive, hanging there while the ball comes (it arrives 0.8 s or more
// after the dive starts), then the fall onto the grass. The centre dives drop into a split or
// spring straight up. Every state keys the same parts (pose::Figure).
AnimLayer keeperFigureLayer(Vec3 spot, const std::vector<AnimTransition>& transitions) {
  using pose::Figure;
  constexpr float kLength = 1.6f;
  auto at = [](float seconds) { return seconds / kLength; };
  auto posed = [](const char* name, float length, bool loop, const pose::Keys& keys) {
    AnimState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.tracks = pose::figureTracks("KeeperFigure", 0, keys);
    return s;
  };
  Figure ready;  // knees out, weight forward, gloves up in front
  ready.lean = -6, ready.legLOut = ready.legROut = 10, ready.armL = ready.armR = 35;
  ready.armLOut = ready.armROut = 22, ready.stick = 0;
  ready.at.y = -pose::kHipHeight * (1 - std::cos(10 * kRadians)) + 0.02f;
  Figure sway = ready;  // weight onto its left foot and back
  sway.at.x = 0.08f, sway.tilt = -2;

  AnimLayer L;
  L.name = "Figure";
  L.defaultState = "Idle";
  L.states.push_back(posed("Idle", 1.2f, true, {{0, ready}, {0.5f, sway}, {1, ready}}));

  struct Dive {
    const char* state;
    int aim;
    float side;  // +1 to the keeper's left (+x), -1 right, 0 centre
    bool high;
  };
  const Dive dives[6] = {{"DiveLeftTop", 0, 1, true},     {"DiveRightTop", 1, -1, true},
                         {"DiveLeftBottom", 2, 1, false}, {"DiveRightBottom", 3, -1, false},
                         {"DiveDown", 4, 0, false},       {"DiveUp", 5, 0, true}};
  for (const Dive& d : dives) {
    const Vec3 hands = lineAtHands(spot, kAims[d.aim]);
    pose::Keys keys;
    if (d.side != 0) {
      const float s = d.side;
      Figure load = ready;  // sink and shift onto the far foot for the push
      load.at = {-0.04f * s, ready.at.y + 0.015f, 0};
      load.tilt = 4 * s, load.legLOut = load.legROut = 13, load.armL = load.armR = 20;
      load.armLOut = load.armROut = 35;
      Figure stretch;  // full length, gloves on the line of the shot, trailing leg bent
      const float roll = (d.high ? -62.0f : -76.0f) * s, out = d.high ? 172.0f : 180.0f;
      stretch.tilt = roll;
      stretch.at = rolledRoot(roll, hipsFor(hands, roll, gloves(out, s), d.high ? 0 : 0.5f));
      // The arm on the side of the dive leads (ArmR is on the keeper's left, +x).
      (s > 0 ? stretch.armROut : stretch.armLOut) = out;
      (s > 0 ? stretch.armLOut : stretch.armROut) = 360 - out;
      stretch.armL = stretch.armR = 10;
      // The upper leg spreads; the lower one stays in line, off the grass.
      stretch.legL = 22, stretch.legR = -8;
      (s > 0 ? stretch.legLOut : stretch.legROut) = 16,
                                 (s > 0 ? stretch.legROut : stretch.legLOut) = -2;
      stretch.stick = 0;        // along the arm, reaching too
      Figure beyond = stretch;  // the body's swing carries a little past the hands
      beyond.tilt = roll - 5 * s, beyond.at.x += 0.05f * s;
      Figure hang = stretch;  // still reaching as the ball comes, sinking a little
      hang.tilt = roll - (d.high ? 8 : 3) * s, hang.at.x += 0.1f * s;
      hang.at.y -= d.high ? 0.12f : 0;
      hang.legL = 30, hang.legR = 4;
      Figure down = stretch;  // on its side on the grass, arms still out
      down.tilt = -86 * s, down.legL = 25, down.legR = 10;
      (s > 0 ? down.armROut : down.armLOut) = 176, (s > 0 ? down.armLOut : down.armROut) = 184;
      down.at = rolledRoot(down.tilt, {hands.x * 0.6f, 0.46f});
      keys = {{0, ready},
              {at(0.035f), load},
              {at(0.12f), pose::mix(load, stretch, 0.6f)},  // the push is the quick part
              {at(0.3f), stretch},
              {at(0.38f), beyond},
              {at(1.05f), hang},
              {at(1.35f), down},
              {1, down}};
    } else if (d.high) {
      Figure up = ready;  // springs up to meet it at head height, gloves out in front
      up.lean = 0, up.legLOut = up.legROut = 6, up.legL = 15, up.legR = -10;
      up.armL = up.armR = 112, up.armLOut = up.armROut = 22, up.stick = -40;
      up.at = {hands.x * 0.5f, 0.22f, 0};
      Figure rise = up;  // the spring is quick: off the grass at once
      rise.at.y = 0.17f, rise.armL = rise.armR = 80;
      Figure top = up;
      top.at.y += 0.04f;
      Figure land = ready;
      land.at.x = up.at.x;
      keys = {{0, ready},      {at(0.08f), rise}, {at(0.3f), up}, {at(0.55f), top},
              {at(0.95f), up}, {at(1.25f), land}, {1, land}};
    } else {
      Figure split = ready;  // legs thrown wide, gloves down at the ball's line
      split.lean = -10, split.legLOut = split.legROut = 58, split.legL = split.legR = 0;
      split.armL = split.armR = 25, split.armLOut = split.armROut = 70;
      split.at.y = -pose::kHipHeight * (1 - std::cos(58 * kRadians)) + 0.16f;
      Figure deeper = split;  // the weight lands into it
      deeper.at.y -= 0.03f, deeper.lean = -16, deeper.armLOut = deeper.armROut = 80;
      Figure opening = pose::mix(ready, split, 0.5f);  // the legs go out before it drops
      opening.at.y = ready.at.y;
      keys = {{0, ready},         {at(0.06f), opening}, {at(0.12f), split},
              {at(0.2f), deeper}, {at(0.32f), split},   {1, split}};
    }
    L.states.push_back(posed(d.state, kLength, false, keys));
  }
  L.transitions = transitions;
  return L;
}

// One dive per flag combination of GoalManager: the hands go onto the line of its point
// (the figure follows on its own layer). Dives start from any state, so a new dive always
// plays; "reset" with every flag down brings the keeper back to its stance.
std::shared_ptr<const AnimatorController> keeperController(Vec3 spot) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Keeper";
  c->params = {{AnimParam::Bool, "left", 0},
               {AnimParam::Bool, "right", 0},
               {AnimParam::Bool, "down", 0},
               {AnimParam::Bool, "up", 0},
               {AnimParam::Bool, "reset", 0}};
  using P = AnimProperty;
  AnimLayer L;
  L.name = "Dives";
  L.defaultState = "Idle";
  AnimState idle;
  idle.name = "Idle";
  idle.length = 1.2f;
  idle.loop = true;
  idle.tracks = {track("Hands", P::PosX, {{0, 0}, {1, 0}}),
                 track("Hands", P::PosY, {{0, kHandsRestY}, {1, kHandsRestY}})};
  L.states.push_back(idle);

  struct Dive {
    const char* state;
    int aim;
    std::vector<AnimCondition> when;
  };
  const std::vector<Dive> dives = {
      {"DiveLeftTop", 0, {is("left", true), is("up", true)}},
      {"DiveRightTop", 1, {is("right", true), is("up", true)}},
      {"DiveLeftBottom", 2, {is("left", true), is("down", true)}},
      {"DiveRightBottom", 3, {is("right", true), is("down", true)}},
      {"DiveDown", 4, {is("down", true), is("left", false), is("right", false), is("up", false)}},
      {"DiveUp", 5, {is("up", true), is("left", false), is("right", false)}},
  };
  for (const Dive& d : dives) {
    const Vec3 hands = lineAtHands(spot, kAims[d.aim]);
    AnimState s;
    s.name = d.state;
    s.length = kDiveTime;
    s.tracks = {track("Hands", P::PosX, {{0, 0}, {1, hands.x}}),
                track("Hands", P::PosY, {{0, kHandsRestY}, {1, hands.y}})};
    s.events = {{0.02f, "diveSound"}};
    L.states.push_back(std::move(s));
    L.transitions.push_back(AnimTransition{"", d.state, d.when, false});
  }
  L.transitions.push_back(AnimTransition{"",
                                         "Idle",
                                         {is("reset", true), is("left", false), is("right", false),
                                          is("up", false), is("down", false)},
                                         false});
  AnimLayer figure = keeperFigureLayer(spot, L.transitions);
  c->layers = {std::move(L), std::move(figure)};
  return c;
}

GameObject* box(GameObject* parent, const char* name, Vec3 at, Vec3 size, platform::Color c,
                const char* texture = "") {
  return kit::mesh(parent, name, platform::MeshKind::Box, at, size, c, texture);
}

// A keeper reads as one at a glance: a helmet with a face cage, a padded chest, big gloves,
// leg guards and kickers, all in one bright colour.
void padUp(GameObject* f) {
  using platform::MeshKind;
  const platform::Color pads{0.86f, 0.92f, 0.18f, 1}, cage{0.15f, 0.15f, 0.17f, 1};
  GameObject* head = f->findChild("Head");
  kit::mesh(head, "Helmet", MeshKind::Sphere, {0, 0.07f, 0.05f}, {1.16f, 1.06f, 1.14f}, pads);
  kit::mesh(head, "Cage", MeshKind::Box, {0, -0.12f, -0.5f}, {0.78f, 0.62f, 0.06f}, cage, "net");
  f->findChild("Body")->localScale = {0.66f, 0.66f, 0.42f};
  for (const char* arm : {"ArmL", "ArmR"})
    kit::mesh(f->findChild(arm), "Glove", MeshKind::Sphere, {0, -0.6f, 0}, {0.21f, 0.22f, 0.2f},
              pads);
  for (const char* leg : {"LegL", "LegR"}) {
    GameObject* l = f->findChild(leg);
    kit::mesh(l, "LegGuard", MeshKind::Capsule, {0, -0.55f, -0.03f}, {0.26f, 0.56f, 0.27f}, pads);
    // Its sole level with the shoe's, on the grass.
    GameObject* kicker =
        kit::mesh(l, "Kicker", MeshKind::Capsule, {0, -0.755f, -0.09f}, {0.25f, 0.42f, 0.2f}, pads);
    kicker->localRotation = platform::Quat::fromEuler({90, 0, 0});
  }
}

// Where the run's approach leaves the goal: its motion stepped from the centre spawn point
// over the countdown ticks between the goal coming into view and the end of the run.
float approachStopZ(const MovingObject& m, float startZ) {
  constexpr float kStep = platform::GameClock::kStep;
  constexpr int kFrames =
      static_cast<int>(GroundManager::GoalInViewAt * GroundManager::TickSeconds / kStep + 0.5f);
  Approach a;
  a.position.z = startZ;
  a.speed = m.startSpeed;
  for (int i = 0; i < kFrames; ++i) a = m.next(a, kStep);
  return a.position.z;
}

}  // namespace

void buildGoalkeeping(PlayScreen& s) {
  s.begin(Step::buildGoalkeeping);
  GameObject* goal = s.engine.createObject("Goal", s.root);
  auto* manager = goal->addComponent<GoalManager>();
  // The approach during the run; the run's content tunes it (it rides the ground).
  goal->addComponent<MovingObject>()->enabled = false;

  // Posts, crossbar, and the boards along the ground at the back and the sides.
  const platform::Color white{0.95f, 0.95f, 0.95f, 1}, boards{0.1f, 0.2f, 0.55f, 1};
  box(goal, "PostLeft", {kHalfWidth, kHeight / 2, 0}, {0.08f, kHeight, 0.08f}, white);
  box(goal, "PostRight", {-kHalfWidth, kHeight / 2, 0}, {0.08f, kHeight, 0.08f}, white);
  box(goal, "Crossbar", {0, kHeight, 0}, {2 * kHalfWidth + 0.08f, 0.08f, 0.08f}, white);
  box(goal, "Backboard", {0, kBoardHeight / 2, kDepth}, {2 * kHalfWidth, kBoardHeight, 0.05f},
      boards);
  box(goal, "SideboardLeft", {kHalfWidth, kBoardHeight / 2, kDepth / 2},
      {0.05f, kBoardHeight, kDepth}, boards);
  box(goal, "SideboardRight", {-kHalfWidth, kBoardHeight / 2, kDepth / 2},
      {0.05f, kBoardHeight, kDepth}, boards);
  // The shooting circle and the lines in front of the goal, just above the grass.
  GameObject* markings = kit::mesh(goal, "Markings", platform::MeshKind::Plane, {0, 0.012f, -12},
                                   {5.4f, 1, 24}, {1, 1, 1, 0.9f}, "markings");
  markings->getComponent<platform::MeshRenderer>()->material.blend = platform::BlendMode::Alpha;

  GameObject* shade = s.engine.createObject("Shade", goal);
  shade->localPosition = {0, 0, kDepth / 2};
  auto* shadow = shade->addComponent<platform::BlobShadow>();
  shadow->radius = kHalfWidth;
  shadow->length = kDepth;
  shadow->strength = 0.35f;

  // The net: a shot that reaches it is a goal, and it shakes the net where it meets it.
  GameObject* net = s.engine.createObject("Net", goal);
  net->tag = "goal";
  auto* netVolume = net->addComponent<platform::TriggerVolume>();
  netVolume->center = {0, kHeight / 2, kDepth / 2};
  netVolume->halfExtents = {kHalfWidth, kHeight / 2, kDepth / 2};
  auto* strings = net->addComponent<platform::GoalNet>();
  strings->size = {2 * kHalfWidth, kHeight, kDepth};
  strings->boardHeight = kBoardHeight;
  strings->picture = "net";
  strings->color = {1, 1, 1, 0.5f};
  net->addComponent<NetHit>()->net = strings;

  GameObject* points[6];
  for (int i = 0; i < 6; ++i) {
    points[i] = s.engine.createObject(kAims[i].name, goal);
    points[i]->localPosition = {kAims[i].x, kAims[i].y, kPointZ};
  }
  manager->leftTop = points[0];
  manager->rightTop = points[1];
  manager->leftBottom = points[2];
  manager->rightBottom = points[3];
  manager->bottom = points[4];
  manager->up = points[5];

  // The keeper faces the shooter; its hands carry the save volume.
  GameObject* keeper = s.engine.createObject("Keeper", goal);
  keeper->localPosition = {0, 0, kKeeperZ};
  // White, so the kit picture the keeper is given shows its own colours.
  GameObject* keeperFigure = kit::figure(keeper, "KeeperFigure");
  padUp(keeperFigure);
  GameObject* hands = s.engine.createObject("Hands", keeper);
  hands->tag = "goalie";
  hands->localPosition = {0, kHandsRestY, kHandsZ};
  hands->addComponent<platform::TriggerVolume>()->halfExtents = kHandsHalf;
  manager->animator = keeper->addComponent<platform::Animator>();  // controller set in wire

  // Behind the goal and high, looking down at the shooter: the user keeps goal. High
  // enough that the shooter and the ball on its spot show above the keeper's head (about
  // 110 px on the reference screen) and above the crossbar, and back enough that the goal
  // mouth, post to post, and every dive stay in a portrait frame.
  GameObject* camera = s.engine.createObject("GoalCamera", goal);
  camera->localPosition = {0, 4.8f, 6.5f};
  camera->setEulerAngles({23, 180, 0});
  auto* cam = camera->addComponent<platform::Camera>();
  cam->fieldOfView = 58;
  cam->priority = 10;
  // From behind, the user's own keeper would cover the shot's last metres.
  camera->addComponent<SeeThrough>()->target = keeperFigure;
  auto* watch = camera->addComponent<ShotWatch>();
  watch->baseAngles = {23, 180, 0};
  watch->baseFieldOfView = cam->fieldOfView;
  camera->setActive(false);
  manager->goalCamera = camera;

  manager->defaultPos = s.engine.createObject("GoalDefaultPos", s.root);

  // Shown only while the tournament selection is up: the stadium from the far end of the
  // pitch, its stand and floodlights, dimmed behind the full screens.
  GameObject* empty = s.engine.createObject("EmptyCamera", s.root);
  empty->localPosition = {0, 5, 30};
  empty->setEulerAngles({1, 0, 0});
  auto* emptyCam = empty->addComponent<platform::Camera>();
  emptyCam->priority = 20;
  emptyCam->clearColor = {0.05f, 0.07f, 0.16f, 1};
  empty->addComponent<EmptyCamera>();
  empty->setActive(false);

  goal->setActive(false);
}

void wireGoalkeeping(PlayScreen& s) {
  s.begin(Step::wireGoalkeeping);
  GoalManager* manager = &s.need<GoalManager>();
  GameObject* goal = manager->gameObject();
  s.need<ShotWatch>().ball = &s.need<Ball>();

  // The shooting spot: where StopAndShoot rolls the ball (centre lane + 0.15, at the stick's
  // height and depth).
  float centreX = 0, spawnZ = 0;
  bool haveSpawn = false;
  if (GameObject* centre = s.need<EnemyManager>().SpawnPoints[1]) {
    centreX = centre->position().x;
    spawnZ = centre->position().z;
    haveSpawn = true;
  }
  Vec3 spot{centreX + 0.15f, 0.12f, 0.75f};
  if (const GameObject* stickEnd = s.need<PlayerManager>().ballPosition) {
    const Vec3 stick = stickEnd->position();
    spot = {centreX + 0.15f, stick.y, stick.z};
  }

  // The goal stands as far from the spot in Defend as the run's approach leaves it in Goal.
  const MovingObject* approach = goal->getComponent<MovingObject>();
  const float stopZ =
      haveSpawn && approach ? approachStopZ(*approach, spawnZ) : spot.z + kFallbackShotDistance;
  manager->defaultPos->localPosition = {centreX, 0, stopZ};
  if (std::fabs(stopZ - spot.z) < 5 || std::fabs(stopZ - spot.z) > 16)
    s.engine.log().warning("the goal's approach stops out of shooting range");

  const Vec3 spotInGoal = spot - Vec3{centreX, 0, stopZ};
  manager->animator->setController(keeperController(spotInGoal));

  // The six marks, where each line of fire passes in front of the keeper.
  auto* marks = goal->addComponent<AimMarks>();
  GameObject* points[6] = {manager->leftTop,     manager->rightTop, manager->leftBottom,
                           manager->rightBottom, manager->bottom,   manager->up};
  for (int i = 0; i < 6; ++i) {
    const Vec3 at = lineAt(spotInGoal, kAims[i], kMarkZ);
    // The rim first: drawn in creation order, the mark then lies over it.
    GameObject* rim = kit::mesh(goal, std::string("AimRim") + kAims[i].name,
                                platform::MeshKind::Cylinder, at + Vec3{0, 0, kRimBehind},
                                {kMarkSize * 1.45f, 0.01f, kMarkSize * 1.45f}, kRimColour);
    rim->setEulerAngles({90, 0, 0});
    auto* rr = rim->getComponent<platform::MeshRenderer>();
    rr->material.blend = platform::BlendMode::Alpha;
    rr->visible = false;
    marks->rims[std::size_t(i)] = rr;
    GameObject* mark =
        kit::mesh(goal, std::string("AimMark") + kAims[i].name, platform::MeshKind::Cylinder, at,
                  {kMarkSize, 0.01f, kMarkSize}, marks->faint);
    mark->setEulerAngles({90, 0, 0});  // the disc faces the shooter
    auto* r = mark->getComponent<platform::MeshRenderer>();
    r->material.blend = platform::BlendMode::Alpha;
    r->visible = false;
    marks->points[std::size_t(i)] = points[i];
    marks->marks[std::size_t(i)] = r;
    // The aimed point's diamond, a flat square turned on its corner, on a wider dark one:
    // both in one blended batch, drawn in creation order.
    for (const bool dark : {true, false}) {
      const float side = dark ? kMarkSize * 1.45f : kMarkSize;
      GameObject* diamond =
          kit::mesh(goal, std::string(dark ? "AimLitRim" : "AimLit") + kAims[i].name,
                    platform::MeshKind::Box, at + Vec3{0, 0, dark ? kRimBehind : 0},
                    {side, side, 0.01f}, dark ? kRimColour : marks->lit);
      diamond->setEulerAngles({0, 0, 45});
      auto* d = diamond->getComponent<platform::MeshRenderer>();
      d->material.blend = platform::BlendMode::Alpha;
      d->visible = false;
      (dark ? marks->litRims : marks->litMarks)[std::size_t(i)] = d;
    }
  }

  // A dive swipe ends the user's shot clock early.
  manager->TouchEvent.addListener(&s.need<Player>(), &Player::OnTouchEventRecieved);
}

}  // namespace content
