/*
 * Reads the running game into the terms the bot decides in: which screen or phase it faces, the
 * player's lane, the defenders and medals on their way, and the dive that meets a shot. attach()
 * looks up the managers, panels and pooled objects once and keeps the pointers; the other methods
 * read positions and activity through them at each call, so attach() comes first. Defenders and
 * medals are projected forward frame by frame with their own motion, which gives the frame counts
 * the dribble planner works with.
 */
#include "backends/headless/ScreenReader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/ObjectPoolManager.h"
#include "goalkeeping/GoalManager.h"
#include "match/TournamentManager.h"
#include "player/Ball.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "run/EnemyManager.h"
#include "run/MovingObject.h"
#include "run/PlayerCollision.h"

namespace headless {

using Mode = CentralModeManager::PlayMode;
using Dir = TouchInputManager::Direction;
using platform::GameObject;
using platform::Vec3;

namespace {
constexpr float kStep = platform::GameClock::kStep;
}  // namespace

// Call it once per screen: the defender and medal lists are appended to, so a second call would
// list each runner twice. Managers that are absent leave their fields as they were.
void ScreenReader::attach() {
  platform::Engine& e = session_.engine();
  modes_ = CentralModeManager::Instance(e);
  rig_ = PlayerManager::Instance(e);
  player_ = e.findComponent<Player>();
  ball_ = rig_ ? rig_->ball : nullptr;
  tournaments_ = TournamentManager::Instance(e);
  if (auto* hit = e.findComponent<PlayerCollision>()) {
    body_ = hit->gameObject();
    if (auto* v = body_->getComponent<platform::TriggerVolume>()) {
      const Vec3 s = body_->lossyScale();
      // The body's size is scaled here once, whereas each runner keeps its unscaled extents and
      // has its current scale applied in threats().
      bodyHalfX_ = v->halfExtents.x * s.x, bodyHalfZ_ = v->halfExtents.z * s.z;
    }
  }
  if (const EnemyManager* m = EnemyManager::Instance(e))
    for (std::size_t i = 0; i < 3; ++i)
      if (m->SpawnPoints[i]) laneX_[i] = m->SpawnPoints[i]->position().x;
  if (ObjectPoolManager* pools = ObjectPoolManager::Instance(e)) {
    auto collect = [&](std::string_view tag, std::vector<Runner>& out) {
      auto it = pools->poolDictionary.find(tag);
      if (it == pools->poolDictionary.end()) return;
      for (GameObject* o : it->second.items) {
        Runner r;
        r.object = o;
        r.motion = o->getComponent<MovingObject>();
        if (auto* v = o->getComponent<platform::TriggerVolume>())
          r.halfX = v->halfExtents.x, r.halfZ = v->halfExtents.z;
        // Copies without a MovingObject are left out, so threats() and medals() can use `motion`
        // without a null check.
        if (r.motion) out.push_back(r);
      }
    };
    collect("enemy", defenders_);
    for (std::string_view tag : {"gold", "silver", "bronze"}) collect(tag, medals_);
    // medals() adds at most one sighting per medal, so the list does not need to grow during play.
    sightings_.reserve(medals_.size());
  }
  const content::PlayScreen& s = session_.screen();
  frontMenu_ = s.panel("frontMenu");
  countrySelector_ = s.panel("countrySelector");
  tournamentPanel_ = s.panel("tournamentPanel");
  bracket_ = s.panel("teamStatusPanel");
  matchStart_ = s.panel("matchStartPanel");
  matchEnd_ = s.panel("matchEndPanel");
  roundFail_ = s.panel("roundFailPanel");
  passChoice_ = s.panel("ballPassPanel");
  adsFailed_ = s.panel("adsFailedPanel");
  pause_ = s.panel("pausePanel");
  rating_ = s.panel("ratingPanel");
  skip_ = s.panel("skipText");
}

Situation ScreenReader::situation() const {
  // Topmost first: what covers the screen is what a person deals with.
  if (session_.engine().localAds().showing()) return Situation::Waiting;
  if (active(rating_)) return Situation::Rating;
  if (active(adsFailed_)) return Situation::AdsFailed;
  if (active(pause_)) return Situation::Paused;
  if (active(countrySelector_)) return Situation::CountrySelector;
  if (active(frontMenu_)) return Situation::FrontMenu;
  if (active(tournamentPanel_)) return Situation::Tournaments;
  if (active(bracket_)) return Situation::Bracket;
  if (active(matchStart_)) return Situation::MatchStart;
  if (active(matchEnd_)) return Situation::MatchEnd;
  if (active(roundFail_)) return Situation::RoundFail;
  if (active(passChoice_)) return Situation::PassChoice;
  if (!modes_) return Situation::None;
  // The mode is looked at last because it keeps its value beneath a panel: with the pass choice
  // open during Defend, the answer is PassChoice and not Keep.
  switch (modes_->playMode) {
    case Mode::Run:
    case Mode::resumeRun:
      return Situation::Dribble;
    case Mode::Goal:
      return Situation::Shoot;
    case Mode::Defend:
      return Situation::Keep;
    case Mode::Cheer:
    case Mode::EnemyCheer:
    case Mode::startEnemyRun:
      return active(skip_) ? Situation::Interlude : Situation::None;
    case Mode::collison:
    case Mode::StartRun:
    case Mode::TurnOffeverything:
    case Mode::VictoryCheer:
    case Mode::Start:
      return Situation::None;
  }
  return Situation::None;
}

// With lanes at -1.8, 0 and 1.8, an x of 1.0 is 1.0 from the centre and 0.8 from the right, giving
// lane 2. A tie keeps the lower index.
int ScreenReader::laneNearest(float x) const {
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(x - laneX_[std::size_t(i)]) < std::fabs(x - laneX_[std::size_t(best)])) best = i;
  return best;
}

// Needs the PlayerManager found by attach(); unlike rigMoving() it does not test for it.
int ScreenReader::playerLane() const {
  return laneNearest(rig_->gameObject()->position().x);
}

// Between lanes counts as moving even when neither animator flag is set; within 0.05 of a lane
// counts as arrived.
bool ScreenReader::rigMoving() const {
  const platform::Animator* a = rig_ ? rig_->animator : nullptr;
  if (a && (a->getBool("left") || a->getBool("right"))) return true;
  if (!rig_) return false;
  const float x = rig_->gameObject()->position().x;
  return std::fabs(x - laneX_[std::size_t(laneNearest(x))]) > 0.05f;
}

// Fills the caller's array and returns a view of its used part, so the array must outlive the
// result. Defenders beyond its 16 places are not reported.
std::span<const Threat> ScreenReader::threats(std::array<Threat, 16>& out) const {
  if (!body_) return {};
  const float pz = body_->position().z;
  std::size_t n = 0;
  for (const Runner& r : defenders_) {
    if (n == out.size()) break;
    if (!r.object->activeInHierarchy()) continue;
    const Vec3 p = r.object->position();
    const Vec3 scale = r.object->lossyScale();
    // Two boxes overlap in depth while their centres are closer than the sum of their half depths:
    // 0.5 and 0.3 give 0.8 either way. A scale below 1 counts as 1.
    const float depth = r.halfZ * std::max(scale.z, 1.0f) + bodyHalfZ_;
    if (p.z - pz < -depth) continue;  // gone past
    // k1 is 0 for a defender already level with the player; -1 marks a frame not found yet.
    Threat t{p.z - pz <= depth ? 0 : -1, -1, p.x, p.x,
             r.halfX * std::max(scale.x, 1.0f) + bodyHalfX_};
    Approach a = r.motion->approach();
    // With a depth of 0.8, a defender 2.85 ahead that closes 0.1 a frame gets k1 = 21 (0.75 ahead)
    // and k2 = 37 (0.85 behind), the first frame clear of the player.
    for (int k = 1; k <= 300; ++k) {
      a = r.motion->next(a, kStep);
      const float z = a.position.z - pz, x = a.position.x;
      if (t.k1 < 0 && z <= depth) t.k1 = k, t.x1 = x;
      if (z < -depth) {
        t.k2 = k, t.x2 = x;
        break;
      }
    }
    if (t.k1 < 0) continue;  // not coming this way
    // It arrived but did not leave within the 300 frames, so it is given a short stay at the x
    // where it arrived: k1 = 298 gives k2 = 302.
    if (t.k2 < 0) t.k2 = t.k1 + 4, t.x2 = t.x1;
    out[n++] = t;
  }
  return std::span<const Threat>(out).first(n);
}

// The result views sightings_, so the next call overwrites it.
std::span<const MedalSighting> ScreenReader::medals() {
  sightings_.clear();
  if (!body_) return {};
  const float pz = body_->position().z;
  for (const Runner& m : medals_) {
    if (!m.object->activeInHierarchy()) continue;
    Approach a = m.motion->approach();
    // Medals approach with a negative speed; one standing still, moving away or already behind the
    // player cannot be picked up.
    if (a.speed >= 0 || a.position.z < pz) continue;
    // The frames it comes on before it passes the player.
    int k = 0;
    while (k <= 240 && (a = m.motion->next(a, kStep)).position.z >= pz) ++k;
    // A medal still in front after 240 steps is too far off to plan for. Otherwise k counts the
    // steps it stayed in front: 0.25 ahead at 0.1 a frame gives 2, with x taken from the third
    // step, which passed the player.
    if (k > 240) continue;
    sightings_.push_back({k, a.position.x});
  }
  return sightings_;
}

Dir ScreenReader::diveFor(Vec3 target) const {
  // The aiming points are named from the keeper's side, as the dive swipes are.
  const GoalManager* g = GoalManager::Instance(session_.engine());
  if (!g) return Dir::Bottom;
  const std::pair<GameObject*, Dir> points[] = {
      {g->rightBottom, Dir::Right}, {g->leftBottom, Dir::Left},   {g->up, Dir::Top},
      {g->bottom, Dir::Bottom},     {g->rightTop, Dir::RightTop}, {g->leftTop, Dir::LeftTop}};
  // The target is recognised by position, so it has to coincide with one of the goal's aiming
  // points. The first match wins, and a target that matches none falls back to Bottom.
  for (const auto& [point, dir] : points)
    if (point && approxEqual(point->position(), target)) return dir;
  return Dir::Bottom;
}

}  // namespace headless
