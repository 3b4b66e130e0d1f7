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

#include "backends/headless/BalanceTally.h"
#include "backends/headless/DribblePlanner.h"
#include "backends/headless/Finger.h"
#include "backends/headless/ScreenReader.h"
#include "content/Bindings.h"
#include "core/CentralModeManager.h"
#include "core/PreferenceKeys.h"
#include "core/TouchInputManager.h"
#include "match/TournamentManager.h"
#include "player/Ball.h"
#include "player/Player.h"

namespace headless {

namespace {

using session::EventLog;
using session::Recorder;
using session::Session;
using session::SessionOptions;
namespace bindings = content::bindings;
using Mode = CentralModeManager::PlayMode;
using Dir = TouchInputManager::Direction;

constexpr float kStep = platform::GameClock::kStep;

std::uint64_t framesFor(float seconds) {
  // Rounds to the nearest frame, so 0.4 of a step gives 0 and 0.6 gives 1. Zero and negative times
  // give 0, which keeps a negative value out of the unsigned cast.
  return seconds <= 0 ? 0 : static_cast<std::uint64_t>(std::lround(seconds / kStep));
}

// Degrees run counterclockwise from the right, with y growing upwards: swipe() adds the sine to y,
// so Top at 90 raises the finger.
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
  // Each trait is linear in skill. From 0 to 1 the reaction falls from 0.55 to 0.18 s, the error
  // rate from 0.27 to 0.02 and the swipe jitter from 14 to 3 degrees, while the chance of reading
  // a shot rises from 0.2 to 0.9.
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
  // The error_code overload reports a missing folder through ec and does not throw, so the run can
  // go on without a replay.
  const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) return "";
  std::random_device rd;  // a file name only: nothing of the game depends on it
  char name[96];
  std::snprintf(name, sizeof name, "dragflick-autoplay-%llu-%08x.dfs",
                static_cast<unsigned long long>(seed), rd());
  return (dir / name).string();
}

// ------------------------------------------------------------------------------------------
// The bot: each frame, before the engine steps, it reads the screen and the pitch and moves
// its finger as a person would.
class Bot {
 public:
  Bot(Session& session, const AutoplayOptions& o, BalanceTally& tally)
      : d_(session),
        rec_(session.recorder()),
        tally_(tally),
        profile_(o.skill),
        skill_(o.skill),
        matches_(o.matches),
        seen_(session),
        finger_(session, rng_) {
    rng_.reseed(o.seed ^ 0x5eed'b07'da7aULL);
  }

  void attach() { seen_.attach(); }
  void beforeFrame(int matchesDone);

  void setRewardedReady(bool v) { setAd(d_.engine().localAds().rewardedReady, v, "rewarded"); }

 private:
  platform::Engine& engine() { return d_.engine(); }
  std::uint64_t now() const { return d_.engine().frame(); }
  float jitter() { return rng_.range(0.8f, 1.35f); }
  std::uint64_t thinkFrames() { return framesFor(rng_.range(0.3f, 0.8f) + (1 - skill_) * 0.5f); }
  std::uint64_t reactionFrames() { return framesFor(profile_.reaction * jitter()); }

  void enter(Situation s);
  void act(Situation s, int matchesDone);
  void dribble();
  void shoot();
  void keep();

  bool tap(content::Binding label) { return finger_.tap(label); }
  bool swipe(Dir d) { return finger_.swipe(angleOf(d), profile_.angleJitter); }
  void setAd(bool& flag, bool v, const char* slot);
  Dir chooseAim();

  Session& d_;
  Recorder& rec_;
  BalanceTally& tally_;
  Profile profile_;
  float skill_;
  int matches_;
  platform::Random rng_;
  ScreenReader seen_;
  Finger finger_;

  Situation situation_ = Situation::None;
  int mode_ = -1;
  std::uint64_t actAt_ = 0;
  bool acted_ = false;
  bool videoTried_ = false;  // in the current showing of a second-chance panel
  bool countryAsked_ = false;
  int nextCompetition_ = 0;  // 0 a friendly, then the unlocked competitions in turn

  // Dribble.
  std::uint64_t planAt_ = 0, commitAt_ = 0, pauseAt_ = 0, lastSwipeEnd_ = 0;
  // -1 is left, 1 is right and 0 is no move. lastDir_ starts at 0, so the first move never counts
  // as a follow-up.
  int commitDir_ = 0, lastDir_ = 0;
  // Shots.
  bool shotPlanned_ = false, shotDone_ = false;
  std::uint64_t shotAt_ = 0;
  Dir shotDir_ = Dir::Left;
  bool haveLastShot_ = false;
  Dir lastShot_ = Dir::Left;
};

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
      if (seen_.modes() && seen_.modes()->playMode == Mode::Run)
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
      if (seen_.modes() && seen_.modes()->playMode == Mode::VictoryCheer) {
        platform::LocalAdNetwork& ads = engine().localAds();
        setAd(ads.skippableReady, rng_.value() < kSkippableAd, "skippable");
        setAd(ads.interstitialReady, rng_.value() < kInterstitialAd, "interstitial");
      }
      break;
    default:
      break;
  }
}

void Bot::beforeFrame(int matchesDone) {
  finger_.deliver();
  if (finger_.busy()) return;  // the finger is still on the glass
  const std::uint64_t f = now();

  const Situation s = seen_.situation();
  const int mode = seen_.modes() ? static_cast<int>(seen_.modes()->playMode) : -1;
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
      const TournamentManager* t = seen_.tournaments();
      const int unlocked = std::clamp(t ? t->TournamentsUnlocked() : 1, 1, 5);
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
      if (seen_.modes() && seen_.modes()->didPLayerWon()) {
        done = tap(bindings::MatchEndPanel::handleNextButtonPressed);
        break;
      }
      const TournamentManager* t = seen_.tournaments();
      const bool friendly =
          t && t->currentTournamentType == TournamentManager::TournamentType::Friendly;
      if (rng_.value() < (friendly ? kRetryFriendly : kRetryCompetition)) {
        done = tap(bindings::MatchEndPanel::handleRetryButton);
        if (done) tally_.retrying();
      } else {
        done = tap(bindings::MatchEndPanel::handleMenuButton);
      }
      break;
    }
    case Situation::RoundFail:
      if (finger_.canTap(bindings::RoundFailUI::onDribbleButtonClicked)) {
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
      if (finger_.canTap(bindings::ballPassPanel::handleLongPassButton)) {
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

void Bot::dribble() {
  const std::uint64_t f = now();
  if (pauseAt_ && f >= pauseAt_ && seen_.modes() && seen_.modes()->playMode == Mode::Run) {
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
  if (f < planAt_ || seen_.rigMoving() || !seen_.rig()) return;
  planAt_ = f + 2;

  std::array<Threat, 16> threats{};
  DribbleView view;
  view.laneX = seen_.laneX();
  view.lane = seen_.playerLane();
  view.threats = seen_.threats(threats);
  view.medals = seen_.medals();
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
    // The upper end of an integer range has to be exclusive here, since n is the number of entries
    // filled.
    return others[rng_.range(0, n)];
  }
  return kAll[rng_.range(0, 6)];
}

void Bot::shoot() {
  if (!seen_.player()) return;
  if (!shotPlanned_ && seen_.player()->clockRunning()) {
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

void Bot::keep() {
  const Player* player = seen_.player();
  const Ball* ball = seen_.ball();
  if (!player || !ball) return;
  // The dive is chosen once the opponent has struck: the ball creeps towards its point.
  if (!shotPlanned_ && player->clockRunning() && !ball->target.isZero()) {
    static constexpr Dir kAll[6] = {Dir::Left,   Dir::Right,   Dir::Top,
                                    Dir::Bottom, Dir::LeftTop, Dir::RightTop};
    shotDir_ =
        rng_.value() < profile_.readShot ? seen_.diveFor(ball->target) : kAll[rng_.range(0, 6)];
    shotAt_ = now() + framesFor((0.9f - 0.65f * skill_) * jitter());
    shotPlanned_ = true;
  }
  if (shotPlanned_ && !shotDone_ && now() >= shotAt_) {
    shotDone_ = true;
    swipe(shotDir_);
  }
}

void Bot::setAd(bool& flag, bool v, const char* slot) {
  // An unchanged flag writes nothing. A change is recorded as a script command such as "ads
  // rewarded ready", because ad readiness is not part of the pointer events and a replay needs it
  // as well.
  if (flag == v) return;
  flag = v;
  rec_.command(std::string("ads ") + slot + (v ? " ready" : " none"));
}

// Without --record, the session still records to a temporary file where it can (opened at
// the start), kept only on a breach.
SessionOptions sessionOptions(const AutoplayOptions& o, std::string& replay, bool& temporary) {
  temporary = o.recordPath.empty() && o.replayOnBreach;
  replay = o.recordPath;
  // Returning the options as the base type keeps just the session's part of them.
  return o;
}

}  // namespace

// ------------------------------------------------------------------------------------------

struct Autoplay::Impl {
  explicit Impl(AutoplayOptions o)
      : options(std::move(o)),
        session(sessionOptions(options, replay, temporaryReplay)),
        invariants(session, options.limits),
        tally(session.engine()),
        bot(session, options, tally) {}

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
    session.engine().subscribe(&tally);
    // A player with the ad network online: rewarded videos are there and play to the end.
    bot.setRewardedReady(true);
    session.build();
    bot.attach();
    started = true;
    return true;
  }

  bool step() {
    if (done) return false;
    bot.beforeFrame(int(tally.records().size()));
    session.step();
    if (const Breach* b = invariants.check()) {
      session.recorder().command("# invariant breached after this frame: " + b->what);
      finish(true);
      return false;
    }
    const TournamentManager* t = TournamentManager::Instance(session.engine());
    if (int(tally.records().size()) >= options.matches && t && t->MatchEndUI &&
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
    // Read after close(), so a failure while the last data is written out is seen too.
    const std::string& cut = session.recorder().error();
    // Only a recording the caller asked for reports its error; a temporary one is simply removed.
    if (!temporaryReplay) recordError = cut;
    // A temporary replay is kept for a breach only, and only whole.
    if (temporaryReplay && (!breached || !cut.empty())) {
      std::error_code ec;
      std::filesystem::remove(replay, ec);
      replay.clear();
    }
  }

  ~Impl() {
    session.engine().unsubscribe(&tally);
    if (!done) finish(false);
  }

  AutoplayOptions options;
  std::string replay;
  bool temporaryReplay = false;
  std::string recordError;
  Session session;
  Invariants invariants;
  BalanceTally tally;
  Bot bot;
  bool started = false, done = false;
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
  return impl_->tally.records();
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
  // Read from the live engine, so the figures are those of the moment of the call, also in the
  // middle of a run.
  i.frames = impl_->session.engine().frame();
  i.gameSeconds = impl_->session.engine().clock().time();
  return i;
}

}  // namespace headless
