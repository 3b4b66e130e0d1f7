// Run phase: the scrolling pitch and its stadium, the three lanes with their spawn points,
// the sweep zone and the decision point, the defender, medal, flash, puff and fireworks
// templates with their pools, and the tuning of everything that comes down the pitch.
//
// Layout, in world units: the player runs at z = 0 in one of three lanes; the run comes
// towards the player along -z; x grows to the player's right.
#include <memory>
#include <string>

#include "content/Kit.h"
#include "content/Pictures.h"
#include "content/PlayScreen.h"
#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "goalkeeping/GoalManager.h"
#include "match/InterLevelManager.h"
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
constexpr float kFlashXMin = -26.0f, kFlashXMax = 26.0f;
constexpr float kFlashYMin = 1.0f, kFlashYMax = 10.0f;
constexpr float kFlashZ = kStandsZ - 0.6f;
constexpr float kFlashMinScale = 0.8f, kFlashMaxScale = 2.0f;

using kit::track;

// The defender runs on layer 0; layer 1 swings the arms and is switched off (weight 0) for
// the slide, whose pose then shows on the whole body. Running and the arm swing together key
// every part the slide moves, so a copy back from a slide stands up again.
std::shared_ptr<const AnimatorController> defenderController() {
  constexpr float kStride = 0.45f;
  AnimState running;
  running.name = "running";
  running.length = kStride;
  running.loop = true;
  running.tracks = {track("Limbs/LegL", AnimProperty::RotX, {{0, 35}, {0.5f, -35}, {1, 35}}),
                    track("Limbs/LegR", AnimProperty::RotX, {{0, -35}, {0.5f, 35}, {1, -35}}),
                    track("Limbs", AnimProperty::PosY,
                          {{0, 0}, {0.25f, 0.05f}, {0.5f, 0}, {0.75f, 0.05f}, {1, 0}}),
                    track("Body", AnimProperty::PosY,
                          {{0, 1.15f}, {0.25f, 1.2f}, {0.5f, 1.15f}, {0.75f, 1.2f}, {1, 1.15f}}),
                    track("Head", AnimProperty::PosY,
                          {{0, 1.62f}, {0.25f, 1.67f}, {0.5f, 1.62f}, {0.75f, 1.67f}, {1, 1.62f}})};

  AnimState slide;
  slide.name = "slide";
  slide.length = 0.3f;
  slide.tracks = {track("Limbs/LegL", AnimProperty::RotX, {{0, 0}, {1, 80}}),
                  track("Limbs/LegR", AnimProperty::RotX, {{0, 0}, {1, 35}}),
                  track("Limbs/ArmR", AnimProperty::RotX, {{0, 20}, {1, 75}}),
                  track("Limbs/ArmL", AnimProperty::RotX, {{0, 0}, {1, -45}}),
                  track("Limbs", AnimProperty::PosY, {{0, 0}, {1, -0.6f}}),
                  track("Body", AnimProperty::PosY, {{0, 1.15f}, {1, 0.55f}}),
                  track("Head", AnimProperty::PosY, {{0, 1.62f}, {1, 1.02f}})};

  AnimLayer base;
  base.name = "Base";
  base.defaultState = "running";
  base.states = {running, slide};
  base.transitions = {
      AnimTransition{"running", "slide", {AnimCondition{AnimCondition::IsTrue, "slide", 0}}, false},
      AnimTransition{
          "slide", "running", {AnimCondition{AnimCondition::IsFalse, "slide", 0}}, false}};

  AnimState arms;
  arms.name = "armsRun";
  arms.length = kStride;
  arms.loop = true;
  arms.tracks = {track("Limbs/ArmL", AnimProperty::RotX, {{0, -30}, {0.5f, 30}, {1, -30}}),
                 track("Limbs/ArmR", AnimProperty::RotX, {{0, 35}, {0.5f, 20}, {1, 35}})};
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
  o->getComponent<platform::MeshRenderer>()->material.blend = platform::BlendMode::Additive;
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

// Presentation only: the crowd wears the home side's colours (and some of the visitors'),
// and a wave runs round the stand when a goal is cheered. Read when the mode changes, so
// steady play reads nothing.
class StandCrowd : public platform::Behaviour<StandCrowd> {
 public:
  platform::Spectators* stand = nullptr;
  GameObject* stadium = nullptr;  // the stand goes where the stadium goes
  Vec3 offset{};
  void update() override {
    if (stadium) gameObject()->setPosition(stadium->position() + offset);
    const auto* modes = CentralModeManager::Instance;
    if (!stand || !modes || modes->playMode == seen_) return;
    seen_ = modes->playMode;
    using Mode = CentralModeManager::PlayMode;
    if (seen_ == Mode::Cheer || seen_ == Mode::EnemyCheer || seen_ == Mode::VictoryCheer)
      stand->waveStart = gameObject()->engine().clock().time();
    if (const auto* levels = InterLevelManager::Instance) {
      const KitColours home = kitColours(int(levels->PLayerCountry()));
      const KitColours away = kitColours(int(levels->EnemyCountry()));
      stand->colours[0] = colourOf(home.shirt), stand->colours[1] = colourOf(home.trim);
      stand->colours[2] = colourOf(away.shirt), stand->colours[3] = colourOf(0xd8d8d8);
    }
  }
  void remapReferences(const platform::CloneMap& map) override {
    stand = map.mapAs(stand), stadium = map.map(stadium);
  }

 private:
  CentralModeManager::PlayMode seen_ = CentralModeManager::PlayMode::Start;
};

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
                                  {170, kStandsHeight, 0.2f}, {}, "stands");

  // Tiers of spectators in front of the stands' picture, from just above the boards.
  GameObject* crowd = run->engine().createObject("Spectators", run);
  auto* stand = crowd->addComponent<platform::Spectators>();
  for (auto& c : stand->colours) c = {0.8f, 0.8f, 0.8f, 1};
  auto* follow = crowd->addComponent<StandCrowd>();
  follow->stand = stand;
  follow->stadium = stadium;
  follow->offset = {0, 2.6f - kStandsY, 0};
  crowd->localPosition = screenPos1->localPosition + follow->offset;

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

struct Built {
  EnemyManager* enemies = nullptr;
};
Built built;

}  // namespace

void buildRun(PlayScreen& s) {
  built = {};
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
  built.enemies = enemies;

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
  auto* pools = s.engine.findComponent<ObjectPoolManager>();
  if (pools == nullptr) {
    s.engine.log().warning("run content: no object pool on the screen");
    return;
  }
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
  // The goal rides the ground once it comes into view.
  if (auto* goal = s.engine.findComponent<GoalManager>()) {
    built.enemies->goalManager = goal;
    MovingObject* approach = goal->gameObject()->getComponent<MovingObject>();
    if (approach == nullptr) approach = goal->gameObject()->addComponent<MovingObject>();
    approach->startSpeed = -kGroundSpeed;
    approach->topSpeed = -kGroundSpeed;
    approach->scaleSpeed = kGoalScaleSpeed;
  } else {
    s.engine.log().warning("run content: no goal on the screen");
  }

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
