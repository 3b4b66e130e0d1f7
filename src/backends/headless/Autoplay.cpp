#include "backends/headless/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <random>
#include <span>
#include <vector>

#include "backends/headless/DribblePlanner.h"
#include "content/Bindings.h"
#include "core/CentralModeManager.h"
#include "core/ObjectPoolManager.h"
#include "core/PreferenceKeys.h"
#include "core/TouchInputManager.h"
#include "goalkeeping/GoalManager.h"
#include "match/InterLevelManager.h"
#include "match/MatchManager.h"
#include "match/TournamentManager.h"
#include "player/Ball.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "run/EnemyManager.h"
#include "run/MovingObject.h"
#include "run/PlayerCollision.h"

namespace headless {

namespace {

using session::EventLog;
using session::Recorder;
using session::Session;
using session::SessionOptions;
namespace bindings = content::bindings;
using Mode = CentralModeManager::PlayMode;
using Dir = TouchInputManager::Direction;
using platform::GameObject;
using platform::PointerEvent;
using platform::Vec2;
using platform::Vec3;

constexpr float kStep = platform::GameClock::kStep;
constexpr float kPi = 3.14159265f;

std::uint64_t framesFor(float seconds) {
  return seconds <= 0 ? 0 : static_cast<std::uint64_t>(std::lround(seconds / kStep));
}

float angleOf(Dir d) {
  switch (d) {
    case Dir::Left:
      return 180;
    case Dir::Right:
      return 0;
    case Dir::Top:
      return 90;
    case Dir::Bottom:
      return 270;
    case Dir::LeftTop:
      return 135;
    case Dir::RightTop:
      return 45;
  }
  return 0;
}

// How skill shapes the bot: 0 is slow and clumsy, 1 quick and accurate, both human.
struct Profile {
  float reaction;     // seconds from seeing a need to the first touch
  float errorRate;    // chance that a decision goes wrong (a lapse or the wrong way)
  float angleJitter;  // degrees a swipe strays from the intended direction
  float readShot;     // chance of reading where the opponent's shot goes
  float smartAim;     // chance of aiming away from the shot the keeper has just seen
  float margin;       // room kept from a defender, world units
  float medalGreed;   // worth of a medal against a lane change
  explicit Profile(float s)
      : reaction(0.55f - 0.37f * s),
        errorRate(0.02f + 0.25f * (1 - s)),
        angleJitter(14 - 11 * s),
        readShot(0.2f + 0.7f * s),
        smartAim(s),
        margin(0.05f + 0.15f * s),
        medalGreed(12 * s) {}
};

// Habits that do not depend on skill.
constexpr float kWatchVideo = 0.8f;     // watch a video when the wallet cannot pay
constexpr float kVideoMissing = 0.05f;  // a video is not ready when asked for
constexpr float kSkipInterlude = 0.35f;
constexpr float kRetryCompetition = 0.5f, kRetryFriendly = 0.3f;
constexpr float kPauseInRun = 0.03f;
constexpr float kRateYes = 0.25f;
constexpr float kSkippableAd = 0.2f, kInterstitialAd = 0.1f;

// "" without a temporary folder: the replay is then not kept anywhere else.
std::string tempReplayPath(std::uint64_t seed) {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) return "";
  std::random_device rd;  // a file name only: nothing of the game depends on it
  char name[96];
  std::snprintf(name, sizeof name, "dragflick-autoplay-%llu-%08x.dfs",
                static_cast<unsigned long long>(seed), rd());
  return (dir / name).string();
}

// ------------------------------------------------------------------------------------------
// The bot: each frame, before the engine steps, it looks at the screen and the scene and
// queues the pointer events a person's finger would make.
class Bot {
 public:
  Bot(Session& session, const AutoplayOptions& o)
      : d_(session),
        rec_(session.recorder()),
        profile_(o.skill),
        skill_(o.skill),
        matches_(o.matches) {
    rng_.reseed(o.seed ^ 0x5eed'b07'da7aULL);
  }

  void attach();
  void beforeFrame(int matchesDone);
  bool takeRetry() {
    const bool r = retryNext_;
    retryNext_ = false;
    return r;
  }

  void setRewardedReady(bool v) { setAd(d_.engine().localAds().rewardedReady, v, "rewarded"); }

 private:
  enum class Situation {
    None,
    Waiting,  // a video is playing
    Rating,
    AdsFailed,
    Paused,
    CountrySelector,
    FrontMenu,
    Tournaments,
    Bracket,
    MatchStart,
    MatchEnd,
    RoundFail,
    PassChoice,
    Dribble,
    Shoot,
    Keep,
    Interlude,
  };
  struct Runner {
    GameObject* object = nullptr;
    MovingObject* motion = nullptr;
    float halfX = 0.35f, halfZ = 0.3f;
  };
  struct Pending {
    std::uint64_t frame;
    PointerEvent event;
  };

  platform::Engine& engine() { return d_.engine(); }
  std::uint64_t now() const { return d_.engine().frame(); }
  bool active(const GameObject* o) const { return o && o->activeInHierarchy(); }
  bool busy() const { return head_ != tail_; }
  void deliver();  // hands the events due this frame to the session
  float jitter() { return rng_.range(0.8f, 1.35f); }
  std::uint64_t thinkFrames() { return framesFor(rng_.range(0.3f, 0.8f) + (1 - skill_) * 0.5f); }
  std::uint64_t reactionFrames() { return framesFor(profile_.reaction * jitter()); }

  Situation situation() const;
  void enter(Situation s);
  void act(Situation s, int matchesDone);
  void dribble();
  void shoot();
  void keep();

  bool tappable(content::Binding label) const;
  bool tap(content::Binding label);
  bool swipe(Dir d);
  void queue(std::uint64_t frame, PointerEvent::Kind kind, Vec2 at);
  void setAd(bool& flag, bool v, const char* slot);

  // Dribbling.
  int laneNearest(float x) const;
  bool rigMoving() const;
  int collectThreats(std::array<Threat, 16>& out) const;
  void collectMedals();
  Dir diveFor(Vec3 target) const;
  Dir chooseAim();

  Session& d_;
  Recorder& rec_;
  Profile profile_;
  float skill_;
  int matches_;
  platform::Random rng_;

  // The scene, found once the screen is built.
  CentralModeManager* modes_ = nullptr;
  PlayerManager* rig_ = nullptr;
  Player* player_ = nullptr;
  Ball* ball_ = nullptr;
  TournamentManager* tournaments_ = nullptr;
  GameObject* body_ = nullptr;
  float bodyHalfX_ = 0.3f, bodyHalfZ_ = 0.35f;
  std::array<float, 3> laneX_{-1.8f, 0, 1.8f};  // left, centre, right
  std::vector<Runner> defenders_, medals_;
  std::vector<MedalSighting> sightings_;  // reserved for every medal
  GameObject *frontMenu_ = nullptr, *countrySelector_ = nullptr, *tournamentPanel_ = nullptr,
             *bracket_ = nullptr, *matchStart_ = nullptr, *matchEnd_ = nullptr,
             *roundFail_ = nullptr, *passChoice_ = nullptr, *adsFailed_ = nullptr,
             *pause_ = nullptr, *rating_ = nullptr, *skip_ = nullptr;

  // Finger: pointer events waiting for their frame.
  std::array<Pending, 16> pending_{};
  std::size_t head_ = 0, tail_ = 0;

  Situation situation_ = Situation::None;
  int mode_ = -1;
  std::uint64_t actAt_ = 0;
  bool acted_ = false;
  bool videoTried_ = false;  // in the current showing of a second-chance panel
  bool countryAsked_ = false;
  bool retryNext_ = false;
  int nextCompetition_ = 0;  // 0 a friendly, then the unlocked competitions in turn

  // Dribble.
  std::uint64_t planAt_ = 0, commitAt_ = 0, pauseAt_ = 0, lastSwipeEnd_ = 0;
  int commitDir_ = 0, lastDir_ = 0;
  // Shots.
  bool shotPlanned_ = false, shotDone_ = false;
  std::uint64_t shotAt_ = 0;
  Dir shotDir_ = Dir::Left;
  bool haveLastShot_ = false;
  Dir lastShot_ = Dir::Left;
};

void Bot::attach() {
  platform::Engine& e = engine();
  modes_ = CentralModeManager::Instance(engine());
  rig_ = PlayerManager::Instance(engine());
  player_ = e.findComponent<Player>();
  ball_ = rig_ ? rig_->ball : nullptr;
  tournaments_ = TournamentManager::Instance(engine());
  if (auto* hit = e.findComponent<PlayerCollision>()) {
    body_ = hit->gameObject();
    if (auto* v = body_->getComponent<platform::TriggerVolume>()) {
      const Vec3 s = body_->lossyScale();
      bodyHalfX_ = v->halfExtents.x * s.x, bodyHalfZ_ = v->halfExtents.z * s.z;
    }
  }
  if (const EnemyManager* m = EnemyManager::Instance(engine()))
    for (std::size_t i = 0; i < 3; ++i)
      if (m->SpawnPoints[i]) laneX_[i] = m->SpawnPoints[i]->position().x;
  if (ObjectPoolManager* pools = ObjectPoolManager::Instance(engine())) {
    auto collect = [&](std::string_view tag, std::vector<Runner>& out) {
      auto it = pools->poolDictionary.find(tag);
      if (it == pools->poolDictionary.end()) return;
      for (GameObject* o : it->second.items) {
        Runner r;
        r.object = o;
        r.motion = o->getComponent<MovingObject>();
        if (auto* v = o->getComponent<platform::TriggerVolume>())
          r.halfX = v->halfExtents.x, r.halfZ = v->halfExtents.z;
        if (r.motion) out.push_back(r);
      }
    };
    collect("enemy", defenders_);
    for (std::string_view tag : {"gold", "silver", "bronze"}) collect(tag, medals_);
    sightings_.reserve(medals_.size());
  }
  const content::PlayScreen& s = d_.screen();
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

Bot::Situation Bot::situation() const {
  // Topmost first: what covers the screen is what a person deals with.
  if (d_.engine().localAds().showing()) return Situation::Waiting;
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
    default:
      return Situation::None;
  }
}

void Bot::enter(Situation s) {
  const Situation was = situation_;
  situation_ = s;
  acted_ = false;
  actAt_ = now() + thinkFrames();
  // A second-chance panel's video button can be tried once per showing; the notice and
  // the video itself are part of that showing.
  const bool sameShowing = (s == Situation::RoundFail || s == Situation::PassChoice) &&
                           (was == Situation::AdsFailed || was == Situation::Waiting);
  if (!sameShowing && s != Situation::AdsFailed && s != Situation::Waiting) videoTried_ = false;
  switch (s) {
    case Situation::Dribble:
      commitDir_ = 0;
      planAt_ = now();
      if (modes_ && modes_->playMode == Mode::Run)
        pauseAt_ = rng_.value() < kPauseInRun ? now() + framesFor(rng_.range(2.0f, 30.0f)) : 0;
      break;
    case Situation::Shoot:
    case Situation::Keep:
      shotPlanned_ = shotDone_ = false;
      break;
    case Situation::Interlude:
      acted_ = rng_.value() >= kSkipInterlude;  // most interludes are watched to the end
      break;
    case Situation::None:
      // The end panel may show a skippable ad; whether one is ready is set as it is earned.
      if (modes_ && modes_->playMode == Mode::VictoryCheer) {
        platform::LocalAdNetwork& ads = engine().localAds();
        setAd(ads.skippableReady, rng_.value() < kSkippableAd, "skippable");
        setAd(ads.interstitialReady, rng_.value() < kInterstitialAd, "interstitial");
      }
      break;
    default:
      break;
  }
}

void Bot::deliver() {
  const std::uint64_t f = now();
  while (busy() && pending_[head_].frame <= f) {
    d_.pointer(pending_[head_].event);
    head_ = (head_ + 1) % pending_.size();
  }
}

void Bot::beforeFrame(int matchesDone) {
  deliver();
  if (busy()) return;  // the finger is still on the glass
  const std::uint64_t f = now();

  const Situation s = situation();
  const int mode = modes_ ? static_cast<int>(modes_->playMode) : -1;
  if (s != situation_ || mode != mode_) {
    mode_ = mode;
    enter(s);
  }
  switch (s) {
    case Situation::Dribble:
      dribble();
      return;
    case Situation::Shoot:
      shoot();
      return;
    case Situation::Keep:
      keep();
      return;
    default:
      break;
  }
  if (acted_ || f < actAt_) return;
  act(s, matchesDone);
}

void Bot::act(Situation s, int matchesDone) {
  bool done = true;
  switch (s) {
    case Situation::Rating:
      done = tap(rng_.value() < kRateYes ? bindings::RatingPanel::yesButtonPressed
                                         : bindings::RatingPanel::noButtonPressed);
      break;
    case Situation::AdsFailed:
      done = tap(bindings::NoticePanel::handleOkButton);
      break;
    case Situation::Paused:
      done = tap(bindings::PausePanel::resumeButtonPressed);
      break;
    case Situation::CountrySelector:
      done =
          tap(bindings::FrontLevelManager::handleCSpressed(rng_.range(0, kPlayableCountryCount)));
      break;
    case Situation::FrontMenu:
      // A first session picks a country, as a new player does.
      if (!countryAsked_ && !engine().prefs().hasKey(PreferenceKeys::playerCountry)) {
        countryAsked_ = true;
        done = tap(bindings::FrontLevelManager::launchCountrySelector);
      } else {
        done = tap(bindings::FrontLevelManager::handlePlayButtonPressed);
      }
      break;
    case Situation::Tournaments: {
      const int unlocked = std::clamp(tournaments_ ? tournaments_->TournamentsUnlocked() : 1, 1, 5);
      if (nextCompetition_ > unlocked) nextCompetition_ = 0;
      done = tap(bindings::TournamentManager::startTournament(nextCompetition_));
      if (done) nextCompetition_ = nextCompetition_ + 1 > unlocked ? 0 : nextCompetition_ + 1;
      break;
    }
    case Situation::Bracket:
      done = tap(bindings::MatchManager::handleTeamStatusButton);
      break;
    case Situation::MatchStart:
      done = tap(bindings::MatchStartPanel::startMatch);
      break;
    case Situation::MatchEnd: {
      if (matchesDone >= matches_) return;  // the session ends on this screen
      if (modes_ && modes_->didPLayerWon()) {
        done = tap(bindings::MatchEndPanel::handleNextButtonPressed);
        break;
      }
      const bool friendly = tournaments_ && tournaments_->currentTournamentType ==
                                                TournamentManager::TournamentType::Friendly;
      if (rng_.value() < (friendly ? kRetryFriendly : kRetryCompetition)) {
        done = tap(bindings::MatchEndPanel::handleRetryButton);
        retryNext_ = done;
      } else {
        done = tap(bindings::MatchEndPanel::handleMenuButton);
      }
      break;
    }
    case Situation::RoundFail:
      if (tappable(bindings::RoundFailUI::onDribbleButtonClicked)) {
        done = tap(bindings::RoundFailUI::onDribbleButtonClicked);
      } else if (!videoTried_ && rng_.value() < kWatchVideo) {
        videoTried_ = true;
        setRewardedReady(rng_.value() >= kVideoMissing);
        done = tap(bindings::RoundFailUI::handleAdButton);
      } else {
        done = tap(bindings::RoundFailUI::OnDefendButtonClicked);
      }
      break;
    case Situation::PassChoice:
      if (tappable(bindings::ballPassPanel::handleLongPassButton)) {
        done = tap(bindings::ballPassPanel::handleLongPassButton);
      } else if (!videoTried_ && rng_.value() < kWatchVideo) {
        videoTried_ = true;
        setRewardedReady(rng_.value() >= kVideoMissing);
        done = tap(bindings::ballPassPanel::handleAdButton);
      } else {
        done = tap(bindings::ballPassPanel::handleShortPassButton);
      }
      break;
    case Situation::Interlude:
      done = tap(bindings::CrowdManager::skipPressed);
      break;
    default:
      return;
  }
  // A tap that found nothing to press is tried again shortly; one that acted is given time
  // to take effect, and repeated only if the screen stays as it was.
  actAt_ = now() + (done ? framesFor(2.0f) : framesFor(0.2f));
}

// ---- Dribbling -----------------------------------------------------------------------------

int Bot::laneNearest(float x) const {
  int best = 0;
  for (int i = 1; i < 3; ++i)
    if (std::fabs(x - laneX_[std::size_t(i)]) < std::fabs(x - laneX_[std::size_t(best)])) best = i;
  return best;
}

bool Bot::rigMoving() const {
  const platform::Animator* a = rig_ ? rig_->animator : nullptr;
  if (a && (a->getBool("left") || a->getBool("right"))) return true;
  if (!rig_) return false;
  const float x = rig_->gameObject()->position().x;
  return std::fabs(x - laneX_[std::size_t(laneNearest(x))]) > 0.05f;
}

int Bot::collectThreats(std::array<Threat, 16>& out) const {
  if (!body_) return 0;
  const float pz = body_->position().z;
  int n = 0;
  for (const Runner& r : defenders_) {
    if (n == int(out.size())) break;
    if (!r.object->activeInHierarchy()) continue;
    const Vec3 p = r.object->position();
    const Vec3 scale = r.object->lossyScale();
    const float depth = r.halfZ * std::max(scale.z, 1.0f) + bodyHalfZ_;
    if (p.z - pz < -depth) continue;  // gone past
    Threat t{p.z - pz <= depth ? 0 : -1, -1, p.x, p.x,
             r.halfX * std::max(scale.x, 1.0f) + bodyHalfX_};
    Approach a = r.motion->approach();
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
    if (t.k2 < 0) t.k2 = t.k1 + 4, t.x2 = t.x1;
    out[std::size_t(n++)] = t;
  }
  return n;
}

void Bot::collectMedals() {
  sightings_.clear();
  if (!body_) return;
  const float pz = body_->position().z;
  for (const Runner& m : medals_) {
    if (!m.object->activeInHierarchy()) continue;
    Approach a = m.motion->approach();
    if (a.speed >= 0 || a.position.z < pz) continue;
    // The frames it comes on before it passes the player.
    int k = 0;
    while (k <= 240 && (a = m.motion->next(a, kStep)).position.z >= pz) ++k;
    if (k > 240) continue;
    sightings_.push_back({k, a.position.x});
  }
}

void Bot::dribble() {
  const std::uint64_t f = now();
  if (pauseAt_ && f >= pauseAt_ && modes_ && modes_->playMode == Mode::Run) {
    pauseAt_ = 0;
    if (tap(bindings::PausePanel::pauseButtonPressed)) return;
  }
  if (commitDir_ != 0) {
    if (f < commitAt_) return;
    const Dir d = commitDir_ < 0 ? Dir::Left : Dir::Right;
    if (swipe(d)) lastDir_ = commitDir_, lastSwipeEnd_ = f + 6;
    commitDir_ = 0;
    planAt_ = f + 8;  // watch the move start before judging again
    return;
  }
  if (f < planAt_ || rigMoving() || !rig_) return;
  planAt_ = f + 2;

  std::array<Threat, 16> threats{};
  DribbleView view;
  view.laneX = laneX_;
  view.lane = laneNearest(rig_->gameObject()->position().x);
  view.threats = std::span(threats).first(std::size_t(collectThreats(threats)));
  collectMedals();
  view.medals = sightings_;
  const int reaction = int(framesFor(profile_.reaction));
  DribbleHabits habits;
  habits.start = reaction + 1, habits.gap = reaction / 2 + 2;
  habits.margin = profile_.margin, habits.medalGreed = profile_.medalGreed;
  const int cur = view.lane;
  const int best = DribblePlanner::chooseLane(view, habits);
  if (best == cur) return;

  int dir = best < cur ? -1 : 1;
  if (rng_.value() < profile_.errorRate) {
    if (rng_.value() < 0.5f) {  // a lapse: the need goes unseen for a moment
      planAt_ = f + reactionFrames();
      return;
    }
    dir = -dir;  // the wrong way
  }
  commitDir_ = dir;
  // Carrying on a move just made is quicker than starting one.
  std::uint64_t delay = reactionFrames();
  if (dir == lastDir_ && f < lastSwipeEnd_ + 20) delay /= 2;
  commitAt_ = f + delay;
}

// ---- Shooting and keeping ------------------------------------------------------------------

Dir Bot::chooseAim() {
  static constexpr Dir kAll[6] = {Dir::Left,   Dir::Right,   Dir::Top,
                                  Dir::Bottom, Dir::LeftTop, Dir::RightTop};
  if (haveLastShot_ && rng_.value() < profile_.smartAim) {
    // The keeper reads a shot that goes where the last one went: go somewhere else.
    Dir others[5];
    int n = 0;
    for (Dir d : kAll)
      if (d != lastShot_) others[n++] = d;
    return others[rng_.range(0, n)];
  }
  return kAll[rng_.range(0, 6)];
}

void Bot::shoot() {
  if (!player_) return;
  if (!shotPlanned_ && player_->clockRunning()) {
    float delay = profile_.reaction * jitter();
    if (rng_.value() < profile_.errorRate) delay += rng_.range(0.2f, 0.8f);  // hesitation
    shotDir_ = chooseAim();
    shotAt_ = now() + framesFor(delay);
    shotPlanned_ = true;
  }
  if (shotPlanned_ && !shotDone_ && now() >= shotAt_) {
    shotDone_ = true;
    if (swipe(shotDir_)) haveLastShot_ = true, lastShot_ = shotDir_;
  }
}

Dir Bot::diveFor(Vec3 target) const {
  // The aiming points are named from the keeper's side, as the dive swipes are.
  const GoalManager* g = GoalManager::Instance(d_.engine());
  if (!g) return Dir::Bottom;
  const std::pair<GameObject*, Dir> points[] = {
      {g->rightBottom, Dir::Right}, {g->leftBottom, Dir::Left},   {g->up, Dir::Top},
      {g->bottom, Dir::Bottom},     {g->rightTop, Dir::RightTop}, {g->leftTop, Dir::LeftTop}};
  for (const auto& [point, dir] : points)
    if (point && approxEqual(point->position(), target)) return dir;
  return Dir::Bottom;
}

void Bot::keep() {
  if (!player_ || !ball_) return;
  // The dive is chosen once the opponent has struck: the ball creeps towards its point.
  if (!shotPlanned_ && player_->clockRunning() && !ball_->target.isZero()) {
    static constexpr Dir kAll[6] = {Dir::Left,   Dir::Right,   Dir::Top,
                                    Dir::Bottom, Dir::LeftTop, Dir::RightTop};
    shotDir_ = rng_.value() < profile_.readShot ? diveFor(ball_->target) : kAll[rng_.range(0, 6)];
    shotAt_ = now() + framesFor((0.9f - 0.65f * skill_) * jitter());
    shotPlanned_ = true;
  }
  if (shotPlanned_ && !shotDone_ && now() >= shotAt_) {
    shotDone_ = true;
    swipe(shotDir_);
  }
}

// ---- The finger ----------------------------------------------------------------------------

void Bot::queue(std::uint64_t frame, PointerEvent::Kind kind, Vec2 at) {
  const std::size_t next = (tail_ + 1) % pending_.size();
  if (next == head_) return;  // never more than one gesture at a time
  pending_[tail_] = {frame, {kind, at}};
  tail_ = next;
}

bool Bot::tappable(content::Binding label) const {
  const platform::UiSystem& ui = d_.engine().ui();
  const platform::Button* b = ui.findTappable(label.text());
  if (!b) return false;
  const auto* w = b->gameObject()->getComponent<platform::Widget>();
  return w && ui.buttonAt(w->screenRect().center()) == b && platform::UiSystem::armed(*b);
}

bool Bot::tap(content::Binding label) {
  platform::UiSystem& ui = engine().ui();
  platform::Button* b = ui.findTappable(label.text());
  if (!b) return false;
  const auto* w = b->gameObject()->getComponent<platform::Widget>();
  if (!w) return false;
  const Vec2 c = w->screenRect().center();
  if (ui.buttonAt(c) != b) return false;             // covered: a finger would press what is on top
  if (!platform::UiSystem::armed(*b)) return false;  // still fading in: no press takes
  queue(now(), PointerEvent::Press, c);
  queue(now(), PointerEvent::Release, c);
  deliver();
  return true;
}

bool Bot::swipe(Dir d) {
  const platform::UiSystem& ui = engine().ui();
  // Whole pixels, as a touch screen reports them; the press must miss every button.
  Vec2 from{std::round(360 + rng_.range(-50.0f, 50.0f)),
            std::round(520 + rng_.range(-60.0f, 60.0f))};
  if (ui.buttonAt(from)) from = {360, 500};
  if (ui.buttonAt(from)) return false;
  const float a =
      (angleOf(d) + rng_.range(-profile_.angleJitter, profile_.angleJitter)) * kPi / 180;
  const float length = rng_.range(100.0f, 150.0f);
  const Vec2 to{from.x + std::cos(a) * length, from.y + std::sin(a) * length};
  constexpr int kMoves = 4;
  const std::uint64_t f = now();
  queue(f, PointerEvent::Press, from);
  for (int i = 1; i <= kMoves; ++i) {
    const float u = float(i) / kMoves;
    queue(f + std::uint64_t(i), PointerEvent::Move,
          {std::round(from.x + (to.x - from.x) * u), std::round(from.y + (to.y - from.y) * u)});
  }
  queue(f + kMoves + 1, PointerEvent::Release, {std::round(to.x), std::round(to.y)});
  deliver();
  return true;
}

void Bot::setAd(bool& flag, bool v, const char* slot) {
  if (flag == v) return;
  flag = v;
  rec_.command(std::string("ads ") + slot + (v ? " ready" : " none"));
}

// Without --record, the session still records to a temporary file where it can (opened at
// the start), kept only on a breach.
SessionOptions sessionOptions(const AutoplayOptions& o, std::string& replay, bool& temporary) {
  temporary = o.recordPath.empty() && o.replayOnBreach;
  replay = o.recordPath;
  return o;
}

}  // namespace

// ------------------------------------------------------------------------------------------

struct Autoplay::Impl : platform::EventListener {
  explicit Impl(AutoplayOptions o)
      : options(std::move(o)),
        session(sessionOptions(options, replay, temporaryReplay)),
        invariants(session, options.limits),
        bot(session, options) {}

  void onEvent(const platform::Event& e) override {
    if (e.type == "mode") {
      onMode(e.a.text);
    } else if (e.type == "pref") {
      onPref(e.a.text, int(e.b.number));
    }
  }

  void onMode(std::string_view name) {
    int mode = -1;
    for (int m = 0; m <= int(Mode::Start); ++m)
      if (name == toString(static_cast<Mode>(m))) mode = m;
    const float now = session.engine().clock().time();
    switch (static_cast<Mode>(mode)) {
      case Mode::StartRun:
        if (!inMatch) {
          inMatch = true;
          current = {};
          if (const InterLevelManager* l = InterLevelManager::Instance(session.engine()))
            current.difficulty = static_cast<int>(l->DifficultyLevel);
          if (const TournamentManager* t = TournamentManager::Instance(session.engine())) {
            current.tournamentType = static_cast<int>(t->currentTournamentType);
            current.stage = static_cast<int>(t->currentTournamentLevel);
          }
          current.retry = bot.takeRetry();
          matchStart = now;
        }
        break;
      case Mode::Run:
        if (inMatch) {
          ++current.runs;
          if (MatchManager::Instance(session.engine()) &&
              MatchManager::Instance(session.engine())->tieRound)
            ++current.goldenRounds;
        }
        break;
      case Mode::collison:
        if (inMatch) ++current.tackles;
        break;
      case Mode::VictoryCheer:
        if (inMatch) {
          if (const CentralModeManager* c = CentralModeManager::Instance(session.engine())) {
            current.goalsFor = c->playerScore;
            current.goalsAgainst = c->enemyScore;
            current.won = c->didPLayerWon();
          }
          current.gameTime = now - matchStart;
          records.push_back(current);
          inMatch = false;
        }
        break;
      case Mode::TurnOffeverything:
      case Mode::Start:
        inMatch = false;  // a match left for the menu is not counted
        break;
      default:
        break;
    }
  }

  void onPref(std::string_view key, int value) {
    int* last = key == PreferenceKeys::gold     ? &wallet[0]
                : key == PreferenceKeys::silver ? &wallet[1]
                : key == PreferenceKeys::bronze ? &wallet[2]
                                                : nullptr;
    if (!last) return;
    const int delta = value - *last;
    *last = value;
    const CentralModeManager* c = CentralModeManager::Instance(session.engine());
    if (inMatch && delta > 0 && c && (c->playMode == Mode::Run || c->playMode == Mode::resumeRun))
      current.medals += delta;  // pickups: videos and payments happen on the panels
  }

  bool start(std::string& error) {
    if (!session.error().empty()) {
      error = session.error();
      replay.clear();
      return false;
    }
    if (temporaryReplay) {
      std::string unused;  // no temporary folder, or a full one: played without a replay
      replay = tempReplayPath(options.seed);
      if (replay.empty() || !session.recorder().open(replay, unused)) {
        temporaryReplay = false;
        replay.clear();
      }
    }
    platform::Engine& e = session.engine();
    e.subscribe(this);
    const platform::PreferenceStore& prefs = e.preferenceStorage();
    wallet = {prefs.getInt(PreferenceKeys::gold, 0), prefs.getInt(PreferenceKeys::silver, 0),
              prefs.getInt(PreferenceKeys::bronze, 0)};
    // A player with the ad network online: rewarded videos are there and play to the end.
    bot.setRewardedReady(true);
    session.build();
    bot.attach();
    started = true;
    return true;
  }

  bool step() {
    if (done) return false;
    bot.beforeFrame(int(records.size()));
    session.step();
    if (const Breach* b = invariants.check()) {
      session.recorder().command("# invariant breached after this frame: " + b->what);
      finish(true);
      return false;
    }
    const TournamentManager* t = TournamentManager::Instance(session.engine());
    if (int(records.size()) >= options.matches && t && t->MatchEndUI &&
        t->MatchEndUI->activeInHierarchy()) {
      finish(false);
      return false;
    }
    return true;
  }

  void finish(bool breached) {
    done = true;
    session.recorder().close();
    if (EventLog* log = session.log()) log->flush();
    const std::string& cut = session.recorder().error();
    if (!temporaryReplay) recordError = cut;
    // A temporary replay is kept for a breach only, and only whole.
    if (temporaryReplay && (!breached || !cut.empty())) {
      std::error_code ec;
      std::filesystem::remove(replay, ec);
      replay.clear();
    }
  }

  ~Impl() override {
    session.engine().unsubscribe(this);
    if (!done) finish(false);
  }

  AutoplayOptions options;
  std::string replay;
  bool temporaryReplay = false;
  std::string recordError;
  Session session;
  Invariants invariants;
  Bot bot;
  bool started = false, done = false;

  std::vector<MatchRecord> records;
  MatchRecord current;
  bool inMatch = false;
  float matchStart = 0;
  std::array<int, 3> wallet{};
};

Autoplay::Autoplay(AutoplayOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
Autoplay::~Autoplay() = default;

bool Autoplay::start(std::string& error) {
  return impl_->start(error);
}
bool Autoplay::step() {
  return impl_->started && impl_->step();
}
bool Autoplay::finished() const {
  return impl_->done;
}
const Breach* Autoplay::breach() const {
  return impl_->invariants.breach();
}
const std::vector<MatchRecord>& Autoplay::records() const {
  return impl_->records;
}
const std::string& Autoplay::replayPath() const {
  return impl_->replay;
}
Session& Autoplay::session() {
  return impl_->session;
}
const std::string& Autoplay::recordError() const {
  return impl_->recordError;
}

SessionInfo Autoplay::info() const {
  SessionInfo i;
  i.matchesAsked = impl_->options.matches;
  i.seed = impl_->options.seed;
  i.skill = impl_->options.skill;
  i.frames = impl_->session.engine().frame();
  i.gameSeconds = impl_->session.engine().clock().time();
  return i;
}

}  // namespace headless
