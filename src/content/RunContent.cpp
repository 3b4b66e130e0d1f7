// Run phase: the scrolling pitch and its stadium, the three lanes with their spawn points,
// the sweep zone and the decision point, the defender, medal, flash, puff and fireworks
// templates with their pools, and the tuning of everything that comes down the pitch.
//
// Layout, in world units: the player runs at z = 0 in one of three lanes; the run comes
// towards the player along -z; x grows to the player's right.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Kit.h"
#include "content/Pictures.h"
#include "content/PlayScreen.h"
#include "content/Poses.h"
#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "goalkeeping/GoalManager.h"
#include "look/Stands.h"
#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"
#include "run/Enemy.h"
#include "run/EnemyManager.h"
#include "run/Flash.h"
#include "run/FlashManager.h"
#include "run/GroundManager.h"
#include "run/Medal.h"
#include "run/MedalSpawnner.h"
#include "run/MovingObject.h"
#include "run/PlayerCollision.h"
#include "run/PoolEffect.h"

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
using platform::Color;
using platform::GameObject;
using platform::MeshKind;
using platform::ParticleSystem;
using platform::TriggerVolume;
using platform::Vec3;

// Lanes and the pitch.
constexpr float kLaneX = 1.8f;             // lane centres at -kLaneX (left), 0, +kLaneX (right)
constexpr float kPitchWidth = 3 * kLaneX;  // the pitch picture holds the three lanes
constexpr float kPitchNear = -20.0f, kPitchFar = 86.0f;
constexpr float kPitchLength = kPitchFar - kPitchNear;
constexpr float kTileLength = 20.0f;  // world units per tile of the pitch picture
constexpr float kStandsZ = 88.0f;

// Where things happen along the run.
constexpr float kSpawnZ = 48.0f;      // defenders, medals and the goal enter here
constexpr float kDiveSpotZ = 30.0f;   // about 1.5 s before a defender reaches the player
constexpr float kDestroyerZ = -5.3f;  // behind the player, where the run camera no longer sees it

// The scroll moves the ground at 0.5 tiles a second; medals and the goal lie on the ground,
// so they move with it. Speeds are per fiftieth of a second.
constexpr float kGroundSpeed = 0.5f * kTileLength / 50.0f;  // 0.2 = 10 units per second

// A defender needs about 3.1 s from the spawn line to the player: 1.5 s to reach its top
// speed of 20 units a second, then the rest. At the decision point it has 1.5 s left, and
// drifting sideways at 1 unit a second it can reach the player's lane before it passes.
constexpr float kDefenderTopSpeed = -0.4f;
constexpr float kDefenderStartScale = 0.5f;
constexpr float kDefenderScaleSpeed = 0.0065f;  // full size at about the decision point

// The beat: a moment to settle after the round is announced, then one lane a second.
constexpr float kStartTime = 2.0f;
constexpr float kSpawnInterval = 1.0f;

constexpr float kMedalStartScale = 0.7f;
constexpr float kMedalScaleSpeed = 0.002f;

// The goal enters at distance 12 and rides the ground for 12 ticks (3.96 s, 39.6 units),
// so it stops about 8 units in front of the player's spot.
constexpr float kGoalScaleSpeed = 0.00205f;  // 0.6 to full size by the end of the approach

// Pool sizes: enough that no copy still in play is handed out again.
//  enemy: a defender lives about 3.5 s (4 s after a slide); one beat a second with at most
//         two defenders on a centre beat gives at most 7 on the pitch.
//  medals: one attempt every 1.7 s and 5.3 s from spawn to the sweep zone: at most 4 alive,
//          all possibly of one kind.
//  flash: ten a second, each lit 0.4 s; the fifth spawn lands as the first goes dark.
//  collisionPuff: a slide, a shot or a pass now and then; each puff lasts 0.6 s.
//  fireworks: a burst every 0.2 to 0.5 s, each 1.6 s long: at most 8 alive, possibly of one
//             kind.
constexpr int kEnemyPool = 8;
constexpr int kMedalPool = 5;
constexpr int kFlashPool = 6;
constexpr int kPuffPool = 4;
constexpr int kFireworksPool = 8;

// The flashes light up the stands behind the far end of the pitch.
constexpr float kStandsHeight = 60.0f, kStandsY = 8.0f;  // the stands fill the lower half
constexpr float kStandsWidth = 170.0f;
// Floodlight towers stand just in front of the crowd's front row (10 in front of the stands),
// their lamps at the roof's height, where the dribble's HUD leaves the stand in view; the
// boards stand in front of them.
constexpr float kTowerX = 10.8f, kTowerHeight = 10.5f, kTowerZ = -10.7f;
constexpr float kBoardsZ = -11.4f, kBoardHeight = 1.0f;
constexpr float kFlashXMin = -26.0f, kFlashXMax = 26.0f;
constexpr float kFlashYMin = 1.0f, kFlashYMax = 10.0f;
constexpr float kFlashZ = kStandsZ - 0.6f;
constexpr float kFlashMinScale = 0.8f, kFlashMaxScale = 2.0f;

using kit::track;

// A defender's pose. Its head and body are children of the figure of their own (the dresser
// finds them there) beside "Limbs", which holds the arms and legs; the three lean as one body
// about a pivot by moving each of them. Angles in degrees; the figure faces +z.
struct DefenderPose {
  float lean = 0;                       // + leans back, away from the player it runs at
  float turn = 0;                       // + turns the body about the vertical
  float pivot = 0;                      // height the body leans about
  float dy = 0, dz = 0;                 // then moved (+z towards the player)
  float head = 0;                       // the head's nod on top of the lean (- looks down)
  float legL = 0, legR = 0, splay = 0;  // legs swung forward; spread sideways
  float armL = 0, armR = 0, reach = 0, stick = -25;  // reach: the stick arm out sideways
  bool planted = false;                              // dy lifts it from the lower foot on the grass
};

// Rest heights of the parts that lean, as the figure stands.
constexpr float kLimbsAt = 0, kBodyAt = 1.15f, kHeadAt = 1.62f;
constexpr float kRadians = 3.14159265f / 180;

// Where a leaning part goes: turned about the pivot by the lean (the parts turn about their
// own X after the half turn that faces them forward: for the figure that is the opposite
// turn), then about the vertical by the turn.
Vec3 leanedAt(const DefenderPose& p, float rest) {
  const platform::Vec2 yz = pose::turnedAbout(rest, p.pivot, -p.lean);
  const float t = p.turn * kRadians;
  return {yz.y * std::sin(t), yz.x + p.dy, yz.y * std::cos(t) + p.dz};
}

// The lift that puts the lower foot of `p` on the grass (straight legs from the hips).
float plantedDy(const DefenderPose& p) {
  const float hip = p.pivot + (pose::kHipHeight - p.pivot) * std::cos(p.lean * kRadians);
  return std::max(pose::footReach(p.legL + p.lean), pose::footReach(p.legR + p.lean)) - hip;
}

DefenderPose mix(const DefenderPose& a, const DefenderPose& b, float t) {
  auto m = [t](float x, float y) { return x + (y - x) * t; };
  DefenderPose p;
  p.lean = m(a.lean, b.lean), p.turn = m(a.turn, b.turn), p.pivot = m(a.pivot, b.pivot);
  p.dy = m(a.dy, b.dy), p.dz = m(a.dz, b.dz), p.head = m(a.head, b.head);
  p.legL = m(a.legL, b.legL), p.legR = m(a.legR, b.legR), p.splay = m(a.splay, b.splay);
  p.armL = m(a.armL, b.armL), p.armR = m(a.armR, b.armR), p.reach = m(a.reach, b.reach);
  p.stick = m(a.stick, b.stick);
  return p;
}

// One state keyed through `poses` (normalised time, pose). Every state keys every part the
// others move, so whatever played before, the figure ends in this state's pose. Between two
// poses the parts would cut the corner of their arc and the feet swing through the grass:
// keys every few degrees keep the body in one piece, and no key has a foot below the grass.
AnimState posed(const char* name, float length, bool loop,
                const std::vector<std::pair<float, DefenderPose>>& given) {
  using P = AnimProperty;
  std::vector<std::pair<float, DefenderPose>> poses;
  for (std::size_t i = 0; i < given.size(); ++i) {
    DefenderPose b = given[i].second;
    if (b.planted) b.dy += plantedDy(b);
    if (i == 0) {
      poses.push_back({given[i].first, b});
      continue;
    }
    const auto [ta, a] = poses.back();
    const float turned = std::max({std::fabs(b.lean - a.lean), std::fabs(b.turn - a.turn),
                                   std::fabs(b.legL - a.legL), std::fabs(b.legR - a.legR)});
    const int steps = std::max(1, int(std::ceil(turned / 10)));
    for (int k = 1; k <= steps; ++k) {
      const float f = float(k) / float(steps);
      DefenderPose p = k == steps ? b : mix(a, b, f);
      p.dy = std::max(p.dy, plantedDy(p));
      poses.push_back({ta + (given[i].first - ta) * f, p});
    }
  }
  AnimState s;
  s.name = name;
  s.length = length;
  s.loop = loop;
  auto add = [&](const char* part, P property, float rest,
                 float (*value)(const DefenderPose&, float)) {
    std::vector<AnimKey> k;
    for (const auto& [t, pose] : poses) k.push_back({t, value(pose, rest)});
    s.tracks.push_back(track(part, property, std::move(k)));
  };
  for (auto [part, rest] :
       {std::pair{"Limbs", kLimbsAt}, std::pair{"Body", kBodyAt}, std::pair{"Head", kHeadAt}}) {
    add(part, P::PosX, rest, [](const DefenderPose& p, float r) { return leanedAt(p, r).x; });
    add(part, P::PosY, rest, [](const DefenderPose& p, float r) { return leanedAt(p, r).y; });
    add(part, P::PosZ, rest, [](const DefenderPose& p, float r) { return leanedAt(p, r).z; });
    add(part, P::RotX, rest,
        [](const DefenderPose& p, float r) { return p.lean + (r == kHeadAt ? p.head : 0); });
    add(part, P::RotY, rest, [](const DefenderPose& p, float) { return 180 + p.turn; });
    add(part, P::RotZ, rest, [](const DefenderPose&, float) { return 0.0f; });
  }
  // The limbs as the kit figure's: the legs spread by `splay`, the stick arm out by `reach`.
  pose::Keys limbs;
  for (const auto& [t, p] : poses) {
    pose::Figure f;
    f.legL = p.legL, f.legR = p.legR, f.legLOut = p.splay, f.legROut = p.splay;
    f.armL = p.armL, f.armR = p.armR, f.armROut = p.reach, f.stick = p.stick;
    limbs.push_back({t, f});
  }
  for (AnimTrack& t : pose::limbTracks("Limbs", limbs)) s.tracks.push_back(std::move(t));
  return s;
}

// The defender runs on layer 0; layer 1 swings the arms and is switched off (weight 0) for
// the slide, whose pose then shows on the whole body. The run leans into the pitch and sinks
// onto each stride. The slide gathers, drops onto its back hip with the front leg along the
// grass and the stick laid flat ahead, skids low past the player and gets up again into the
// run ("runOn", keyed arms and all, since the arm layer stays off until the copy is spawned
// again).
std::shared_ptr<const AnimatorController> defenderController() {
  constexpr float kStride = 0.45f;
  constexpr float kSlide = 2.2f;  // the tackle reaches the player 1.7 s after the slide starts
  // The stick is carried out in front, its head skimming the grass.
  auto stride = [](float legL, float armL, float armR, float stick, float dy, float lean) {
    DefenderPose p;
    p.lean = lean, p.dy = dy, p.head = 6, p.planted = true;
    p.legL = legL, p.legR = -legL, p.armL = armL, p.armR = armR, p.stick = stick;
    return p;
  };
  const DefenderPose reach = stride(35, -30, 35, 14, 0, -9);
  const DefenderPose pass = stride(0, 0, 27.5f, 18, 0.05f, -7);
  const DefenderPose back = stride(-35, 30, 20, 24, 0, -9);
  const std::vector<std::pair<float, DefenderPose>> run = {
      {0, reach}, {0.25f, pass}, {0.5f, back}, {0.75f, pass}, {1, reach}};
  AnimState running = posed("running", kStride, true, run);
  AnimState runOn = posed("runOn", kStride, true, run);

  auto low = [](float lean, float hip, float dz) {
    DefenderPose p;
    p.lean = lean, p.turn = 40, p.pivot = 0.85f, p.dy = hip - 0.85f, p.dz = dz, p.head = -28;
    p.legL = 90 - lean, p.legR = 80 - lean, p.splay = 8;
    p.armL = -45 - lean, p.armR = 70 - lean, p.reach = 75, p.stick = -2;
    return p;
  };
  DefenderPose gather;
  gather.lean = -16, gather.pivot = 0.85f, gather.dy = -0.08f, gather.head = 10;
  gather.legL = -25, gather.legR = 30, gather.armL = -40, gather.armR = 70, gather.stick = -40;
  DefenderPose rise;  // sitting up onto its feet
  rise.lean = 18, rise.turn = 20, rise.pivot = 0.85f, rise.head = -6, rise.planted = true;
  rise.legL = 27, rise.legR = 32, rise.armL = -20, rise.armR = 45, rise.stick = 0;
  DefenderPose up = rise;  // over its feet, about to run
  up.lean = -4, up.turn = 8, up.head = 4, up.legL = 18, up.legR = -12, up.armR = 35;
  up.stick = 5;
  auto at = [](float seconds) { return seconds / kSlide; };
  AnimState slide = posed("slide", kSlide, false,
                          {{0, pass},
                           {at(0.1f), gather},
                           {at(0.34f), low(66, 0.22f, -0.3f)},
                           {at(0.5f), low(61, 0.23f, -0.3f)},
                           {at(1.8f), low(63, 0.22f, -0.15f)},
                           {at(1.98f), rise},
                           {at(2.1f), up},
                           {1, reach}});

  AnimLayer base;
  base.name = "Base";
  base.defaultState = "running";
  base.states = {running, slide, runOn};
  const AnimCondition sliding{AnimCondition::IsTrue, "slide", 0};
  const AnimCondition standing{AnimCondition::IsFalse, "slide", 0};
  base.transitions = {AnimTransition{"running", "slide", {sliding}, false},
                      AnimTransition{"slide", "running", {standing}, false},
                      AnimTransition{"slide", "runOn", {}, true},
                      AnimTransition{"runOn", "running", {standing}, false}};

  AnimState arms;
  arms.name = "armsRun";
  arms.length = kStride;
  arms.loop = true;
  arms.tracks = {track("Limbs/ArmL", AnimProperty::RotX, {{0, -30}, {0.5f, 30}, {1, -30}}),
                 track("Limbs/ArmL", AnimProperty::RotY, {{0, 0}, {1, 0}}),
                 track("Limbs/ArmL", AnimProperty::RotZ, {{0, 0}, {1, 0}}),
                 track("Limbs/ArmR", AnimProperty::RotX, {{0, 35}, {0.5f, 20}, {1, 35}}),
                 track("Limbs/ArmR", AnimProperty::RotY, {{0, 0}, {1, 0}}),
                 track("Limbs/ArmR", AnimProperty::RotZ, {{0, 0}, {1, 0}})};
  AnimLayer upper;
  upper.name = "Upper";
  upper.weight = 1;
  upper.defaultState = "armsRun";
  upper.states = {arms};

  auto c = std::make_shared<AnimatorController>();
  c->name = "Defender";
  c->params = {AnimParam{AnimParam::Bool, "slide", 0}};
  c->layers = {std::move(base), std::move(upper)};
  return c;
}

void moveToEnd(GameObject* child, GameObject* parent, GameObject* detour) {
  child->setParent(detour);
  child->setParent(parent);
}

// A kit figure turned to face +z, so that the spawn rotation (yaw 180) faces the player, and
// laid out as the dresser expects: child 2 the head, child 3 the body.
GameObject* defenderFigure(GameObject* parent, GameObject* scratch) {
  GameObject* f = kit::figure(parent, "Defender");
  GameObject* head = f->findChild("Head");
  GameObject* body = f->findChild("Body");
  GameObject* limbs = f->engine().createObject("Limbs", scratch);
  limbs->localRotation = platform::Quat::fromEuler({0, 180, 0});
  for (int i = f->childCount() - 1; i >= 0; --i) {
    GameObject* c = f->child(i);
    if (c != head && c != body) c->setParent(limbs);
  }
  limbs->setParent(f);
  // An empty place-holder, so that the head and the body end up at children 2 and 3.
  f->engine().createObject("Feet", f);
  for (GameObject* part : {head, body}) {
    part->localRotation = platform::Quat::fromEuler({0, 180, 0});
    moveToEnd(part, f, scratch);
  }
  return f;
}

GameObject* defenderTemplate(GameObject* templates) {
  GameObject* f = defenderFigure(templates, templates);
  f->tag = "enemy";
  f->localScale = {kDefenderStartScale, kDefenderStartScale, kDefenderStartScale};
  f->addComponent<platform::Animator>()->setController(defenderController());
  auto* motion = f->addComponent<MovingObject>();
  motion->topSpeed = kDefenderTopSpeed;
  motion->scaleSpeed = kDefenderScaleSpeed;
  auto* volume = f->addComponent<TriggerVolume>();
  volume->center = {0, 0.9f, 0};
  volume->halfExtents = {0.35f, 0.9f, 0.3f};
  f->addComponent<Enemy>();
  f->setActive(false);
  return f;
}

GameObject* medalTemplate(GameObject* templates, MedalType type, const char* name, Color metal) {
  GameObject* m = templates->engine().createObject(name, templates);
  m->localScale = {kMedalStartScale, kMedalStartScale, kMedalStartScale};
  GameObject* disc =
      kit::mesh(m, "Disc", MeshKind::Cylinder, {0, 0, 0}, {0.6f, 0.06f, 0.6f}, metal);
  disc->localRotation = platform::Quat::fromEuler({90, 0, 0});
  GameObject* face = kit::mesh(m, "Face", MeshKind::Quad, {0, 0, -0.04f}, {0.7f, 0.7f, 1}, {},
                               medalPicture(static_cast<int>(type)));
  face->getComponent<platform::MeshRenderer>()->material.blend = platform::BlendMode::Alpha;
  auto* motion = m->addComponent<MovingObject>();
  motion->startSpeed = -kGroundSpeed;
  motion->topSpeed = -kGroundSpeed;
  motion->scaleSpeed = kMedalScaleSpeed;
  auto* volume = m->addComponent<TriggerVolume>();
  volume->shape = TriggerVolume::Shape::Sphere;
  volume->radius = 0.5f;
  m->addComponent<Medal>()->type = type;
  m->setActive(false);
  return m;
}

GameObject* effectTemplate(GameObject* templates, const char* name, ParticleSystem::Kind kind,
                           Color color, int count, float duration, float speed, float size,
                           unsigned seed) {
  GameObject* o = templates->engine().createObject(name, templates);
  auto* ps = o->addComponent<ParticleSystem>();
  ps->kind = kind;
  ps->startColor = color;
  ps->burstCount = count;
  ps->duration = duration;
  ps->startSpeed = speed;
  ps->startSize = size;
  ps->seed = seed;
  o->addComponent<PoolEffect>()->particleSystem = ps;
  o->setActive(false);
  return o;
}

GameObject* flashTemplate(GameObject* templates) {
  GameObject* o =
      kit::mesh(templates, "Flash", MeshKind::Quad, {0, 0, 0}, {1, 1, 1}, {1, 1, 0.94f, 1}, "glow");
  auto* glow = o->getComponent<platform::MeshRenderer>();
  glow->material.blend = platform::BlendMode::Additive;
  glow->flash = true;
  o->addComponent<Flash>();
  o->setActive(false);
  return o;
}

GameObject* marker(GameObject* parent, std::string_view name, Vec3 position) {
  GameObject* o = parent->engine().createObject(name, parent);
  o->localPosition = position;
  return o;
}

GameObject* volume(GameObject* parent, std::string_view name, Vec3 position, Vec3 half) {
  GameObject* o = marker(parent, name, position);
  o->addComponent<TriggerVolume>()->halfExtents = half;
  return o;
}

// A floodlight tower: a mast and, on top, a bank of six lamps tilted down at the pitch (local
// -z), with the glow round it that shows at evening competitions.
void floodlightTower(GameObject* side, StadiumSide* dress, Vec3 foot, float height) {
  const Color steel{0.42f, 0.44f, 0.47f, 1}, frame{0.2f, 0.21f, 0.23f, 1};
  GameObject* tower = marker(side, "FloodlightTower", foot);
  kit::mesh(tower, "Mast", MeshKind::Cylinder, {0, height / 2, 0}, {0.55f, height, 0.55f}, steel);
  GameObject* head = marker(tower, "Head", {0, height + 1.4f, 0});
  head->localRotation = platform::Quat::fromEuler({-14, 0, 0});
  kit::mesh(head, "Frame", MeshKind::Box, {0, 0, 0}, {4.4f, 3.0f, 0.5f}, frame);
  auto glow = [&](GameObject* on, std::string_view name, Vec3 at, float size) {
    GameObject* o = kit::mesh(on, name, MeshKind::Quad, at, {size, size, 1}, {}, "glow");
    auto* r = o->getComponent<platform::MeshRenderer>();
    r->material.blend = platform::BlendMode::Additive;
    return r;
  };
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      dress->lamps.push_back(
          glow(head, "Lamp", {-1.4f + 1.4f * float(col), -0.7f + 1.4f * float(row), -0.3f}, 1.5f));
  // The glow hangs in front of the lamps, so it lies over the tiers round them too.
  platform::MeshRenderer* halo = glow(tower, "Halo", {0, height + 1.0f, -2}, 20);
  halo->material.color = {1, 0.93f, 0.75f, 0.8f};
  dress->halos.push_back(halo);
}

void buildPitch(GameObject* run) {
  // Plain grass around the pitch, standing still; it fills the view beyond the lanes.
  kit::mesh(run, "Grass", MeshKind::Plane, {0, -0.02f, 0}, {80, 1, 240}, {0.17f, 0.45f, 0.2f, 1});

  const float runCenter = (kPitchNear + kPitchFar) / 2;
  GameObject* pos1 = marker(run, "PitchRunPos", {0, 0, runCenter});
  // For the opponent's shot the camera looks back from the goal, so the pitch reaches behind
  // the shooter and the stands stand behind the shooter.
  GameObject* pos2 = marker(run, "PitchDefendPos", {0, 0, 14.0f - kPitchLength / 2});
  GameObject* screenPos1 = marker(run, "StadiumRunPos", {0, kStandsY, kStandsZ});
  GameObject* screenPos2 = marker(run, "StadiumDefendPos", {0, kStandsY, -kStandsZ});

  // A thin box rather than a quad, so the stands show from both sides.
  GameObject* stadium = kit::mesh(run, "Stadium", MeshKind::Box, screenPos1->localPosition,
                                  {kStandsWidth, kStandsHeight, 0.2f}, {}, "stands");

  // What stands in front of the stands' picture, laid out facing -z from the stadium's
  // middle (the ground is kStandsY below it).
  GameObject* side = marker(run, "StadiumSide", screenPos1->localPosition);
  auto* dress = side->addComponent<StadiumSide>();
  for (int c = 0; c < StadiumSide::kCompetitions; ++c) {
    dress->boardPictures[std::size_t(c)] = boardsPicture(c);
    dress->evenings[std::size_t(c)] = eveningCompetition(c);
  }
  dress->stadium = stadium;

  // Tiers of spectators, from just above the wall under the front row.
  GameObject* crowd = marker(side, "Spectators", {0, 2.6f - kStandsY, 0});
  auto* stand = crowd->addComponent<platform::Spectators>();
  for (auto& c : stand->colours) c = {0.8f, 0.8f, 0.8f, 1};
  auto* look = crowd->addComponent<StandCrowd>();
  look->stand = stand;
  look->teams = teamColours();
  look->neutral = colourOf(0xd8d8d8);

  // Floodlight towers: one near each end of what a portrait screen sees of the stand, one at
  // each of its corners.
  for (float x : {-kTowerX, kTowerX, -kStandsWidth / 2 + 4, kStandsWidth / 2 - 4})
    floodlightTower(side, dress, {x, -kStandsY, kTowerZ}, kTowerHeight);

  // A low row of boards in front of the front row, along the stand's width; next boards
  // show the next sponsor (a quarter of the boards picture each).
  constexpr int kBoardCount = 40;
  constexpr float kBoardWidth = kStandsWidth / kBoardCount;
  for (int k = 0; k < kBoardCount; ++k) {
    GameObject* board = kit::mesh(side, "Board", MeshKind::Box,
                                  {-kStandsWidth / 2 + (float(k) + 0.5f) * kBoardWidth,
                                   kBoardHeight / 2 - kStandsY, kBoardsZ},
                                  {kBoardWidth - 0.06f, kBoardHeight, 0.12f}, {}, boardsPicture(0));
    auto* r = board->getComponent<platform::MeshRenderer>();
    r->material.textureScale = {1, 0.25f};
    r->material.textureOffset = {0, 0.25f * float(k % 4)};
    dress->boards.push_back(r);
  }

  GameObject* pitch = kit::mesh(run, "Pitch", MeshKind::Plane, pos1->localPosition,
                                {kPitchWidth, 1, kPitchLength}, {}, "pitch");
  pitch->getComponent<platform::MeshRenderer>()->material.textureScale = {
      1, kPitchLength / kTileLength};
  auto* ground = pitch->addComponent<GroundManager>();
  ground->pos1 = pos1;
  ground->pos2 = pos2;
  ground->screenPos1 = screenPos1;
  ground->screenPos2 = screenPos2;
  ground->stadium = stadium;
}

}  // namespace

void buildRun(PlayScreen& s) {
  s.begin(Step::buildRun);
  GameObject* run = s.engine.createObject("Run", s.root);
  buildPitch(run);

  GameObject* lanes = s.engine.createObject("Lanes", run);
  GameObject* spawnLeft = marker(lanes, "SpawnLeft", {-kLaneX, 0, kSpawnZ});
  GameObject* spawnCenter = marker(lanes, "SpawnCenter", {0, 0, kSpawnZ});
  GameObject* spawnRight = marker(lanes, "SpawnRight", {kLaneX, 0, kSpawnZ});
  // Wide enough for a defender that drifts sideways out of an outer lane, and deep enough
  // that nothing skips them in one frame.
  volume(lanes, "DiveSpot", {0, 1, kDiveSpotZ}, {15, 2, 0.5f});
  volume(lanes, "EnemyDestroyer", {0, 1, kDestroyerZ}, {15, 2, 1});

  auto* enemies = s.engine.createObject("EnemyManager", run)->addComponent<EnemyManager>();
  enemies->SpawnPoints = {spawnLeft, spawnCenter, spawnRight};
  enemies->startTime = kStartTime;
  enemies->spawnInterval = kSpawnInterval;
  s.run.enemies = enemies;

  auto* medals = s.engine.createObject("MedalSpawnner", run)->addComponent<MedalSpawnner>();
  medals->SpawnPoints = {spawnLeft, spawnCenter, spawnRight};

  auto* flashes = s.engine.createObject("FlashManager", run)->addComponent<FlashManager>();
  flashes->xMinLimit = kFlashXMin;
  flashes->xMaxLimit = kFlashXMax;
  flashes->yMinLimit = kFlashYMin;
  flashes->yMaxLimit = kFlashYMax;
  flashes->zLocation = kFlashZ;
  flashes->minScale = kFlashMinScale;
  flashes->maxScale = kFlashMaxScale;

  // Templates stay out of play; the pool copies them when the screen wakes.
  GameObject* templates = s.engine.createObject("RunTemplates", run);
  templates->setActive(false);
  ObjectPoolManager* pools = &s.need<ObjectPoolManager>();
  auto add = [pools](const char* tag, GameObject* prefab, int size) {
    pools->pools.push_back(ObjectPoolManager::Pool{tag, prefab, size});
  };
  add("enemy", defenderTemplate(templates), kEnemyPool);
  add("gold", medalTemplate(templates, MedalType::GOLD, "GoldMedal", {0.96f, 0.77f, 0.1f, 1}),
      kMedalPool);
  add("silver",
      medalTemplate(templates, MedalType::SILVER, "SilverMedal", {0.78f, 0.79f, 0.82f, 1}),
      kMedalPool);
  add("bronze", medalTemplate(templates, MedalType::BRONZE, "BronzeMedal", {0.8f, 0.5f, 0.2f, 1}),
      kMedalPool);
  add("flash", flashTemplate(templates), kFlashPool);
  add("collisionPuff",
      effectTemplate(templates, "CollisionPuff", ParticleSystem::Kind::Dust,
                     {0.86f, 0.8f, 0.66f, 0.7f}, 12, 0.6f, 2.5f, 0.35f, 11),
      kPuffPool);
  add("FireWorks1",
      effectTemplate(templates, "FireWorks1", ParticleSystem::Kind::Firework, {1, 0.82f, 0.25f, 1},
                     60, 1.6f, 5, 0.15f, 21),
      kFireworksPool);
  add("FireWorks2",
      effectTemplate(templates, "FireWorks2", ParticleSystem::Kind::Firework, {0.35f, 0.75f, 1, 1},
                     60, 1.6f, 4.5f, 0.15f, 37),
      kFireworksPool);
}

void wireRun(PlayScreen& s) {
  s.begin(Step::wireRun);
  // The goal rides the ground once it comes into view.
  GoalManager* goal = &s.need<GoalManager>();
  s.run.enemies->goalManager = goal;
  MovingObject* approach = goal->gameObject()->getComponent<MovingObject>();
  if (approach == nullptr) approach = goal->gameObject()->addComponent<MovingObject>();
  approach->startSpeed = -kGroundSpeed;
  approach->topSpeed = -kGroundSpeed;
  approach->scaleSpeed = kGoalScaleSpeed;

  // A defender's touch on the player's contact body is a tackle.
  GameObject* body = nullptr;
  for (const auto& o : s.engine.objects())
    if (o->tag == "Player" && o->getComponent<TriggerVolume>()) {
      body = o.get();
      break;
    }
  if (body == nullptr)
    s.engine.log().warning("run content: no contact body tagged Player");
  else if (body->getComponent<PlayerCollision>() == nullptr)
    body->addComponent<PlayerCollision>();
}

}  // namespace content
