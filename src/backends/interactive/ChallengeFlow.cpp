/*
 * Moves the player between their own game, the daily challenge and a friend's match by replacing
 * the one live session and tracking the phase. A link is replayed at once for its result, which is
 * kept in ghost_ for the ghost's banner, the target to beat and the final comparison. Each frame
 * step() advances the session or its recording, and follow() then reacts to a finished match and
 * to one press on the board. A press means different things in different phases, so the phase must
 * be set along with each board shown.
 */
#include "backends/interactive/ChallengeFlow.h"

#include "content/PlayScreen.h"
#include "core/PreferenceKeys.h"
#include "match/Country.h"

namespace interactive {

namespace {

using Ask = content::ChallengeBoard::Ask;

// 65 seconds reads "1:05" and 600 reads "10:00": only the seconds are padded.
std::string clock(int seconds) {
  return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
         std::to_string(seconds % 60);
}

}  // namespace

// Starts no session: startPlayer() or open() must run before session() or step(), which
// dereference it.
ChallengeFlow::ChallengeFlow(Frontend& frontend, platform::PreferenceStore& history, int today)
    : frontend_(frontend), history_(history), today_(today) {}

ChallengeFlow::~ChallengeFlow() = default;

// Null until the session is built. follow() and takesPress() check for that; the other callers use
// the result directly and so must run after the build.
content::ChallengeBoard* ChallengeFlow::board() {
  return session_ && session_->built() ? session_->engine().findComponent<content::ChallengeBoard>()
                                       : nullptr;
}

void ChallengeFlow::replace(const session::SessionOptions& o) {
  // The playback holds a reference to the session it drives, so it goes before the session does.
  playback_.reset();
  session_.reset();  // first: its managers are the screen's only ones
  session_ = std::make_unique<session::Session>(o);
  endSeen_ = false;
}

// The order matters: the frontend adopts the session before it is built, and a pending reward is
// added to the stored bronze before build(), so the new screen starts from the full sum. With 200
// stored and 50 pending the store gets 250 and the pending amount returns to 0, so it is paid
// once.
void ChallengeFlow::startPlayer() {
  replace(frontend_.playerOptions());
  phase_ = Phase::Player;
  frontend_.adopt(*session_, Frontend::Role::Player);
  if (pendingBronze_ > 0) {
    platform::PreferenceStore& p = session_->engine().prefs();
    p.setInt(PreferenceKeys::bronze, p.getInt(PreferenceKeys::bronze, 0) + pendingBronze_);
    pendingBronze_ = 0;
  }
  session_->build();
}

// Runs from the menu and again for "Try again". The country is read before replace() destroys the
// session that holds it; on a retry that session is the previous daily one.
void ChallengeFlow::startDaily() {
  // The player's country comes along; everything else is the day's.
  const int country = session_->engine().prefs().getInt(PreferenceKeys::playerCountry, 0);
  session::SessionOptions o;
  // Recorded, unlike the replay sessions, because share() makes its link from the session just
  // played.
  o.recordInMemory = true;
  replace(o);
  phase_ = Phase::Daily;
  frontend_.adopt(*session_, Frontend::Role::Challenge);
  std::string error;
  if (!session::startDaily(*session_, today_, country, error)) {
    session_->engine().log().warning("the daily challenge did not start: " + error);
    startPlayer();
    return;
  }
  board()->setBanner("DAILY " + session::formatDate(today_), session::kDailyFairness, false);
}

bool ChallengeFlow::open(const std::string& link) {
  session::LinkError why;
  challenge_ = session::readChallengeLink(link, why);
  // Even a refused link needs a built screen to show its message on, so the player's own session
  // is started if there is none yet.
  if (!session_) startPlayer();
  if (!challenge_) {
    phase_ = Phase::Refused;
    board()->clearLines();
    board()->showBoard(why.headline(), why.advice(), "", "", "Menu");
    return false;
  }
  // Out of sight first: the message tells the replay's score, never the link's.
  session::SessionOptions o;
  replace(o);
  frontend_.adopt(*session_, Frontend::Role::Replay);
  // The playback is a temporary, but the session it drove stays, at the match's end, behind the
  // message. follow() sees that end in the Message phase and merely marks it as seen.
  session::Playback(*session_, challenge_->script).runToEnd();
  ghost_ = session::resultOf(*session_);
  phase_ = Phase::Message;
  board()->clearLines();
  showResult(false, "THEIR MATCH", ghost_);
  board()->showBoard(ghost_.over ? session::resultLine(ghost_) + ": can you do better?"
                                 : "This challenge's match never ends",
                     challenge_->kind == session::Challenge::Kind::Daily
                         ? "The daily challenge of " + session::formatDate(challenge_->date)
                         : "Watch their match, then play the same one",
                     ghost_.over ? "Watch" : "", "", ghost_.over ? "Skip to my turn" : "Menu");
  return ghost_.over;
}

// Replays the same script in a fresh session, since the one from open() has already run to its
// end. This playback is kept, and step() takes it on from the kick-off a frame at a time.
void ChallengeFlow::startGhost() {
  session::SessionOptions o;
  replace(o);
  frontend_.adopt(*session_, Frontend::Role::Replay);
  playback_ = std::make_unique<session::Playback>(*session_, challenge_->script);
  playback_->runTo(challenge_->startFrame);
  phase_ = Phase::Ghost;
  board()->setBanner("GHOST: " + std::string(fullName(Country(ghost_.player))) + "'s match",
                     "Their touches, replayed", true);
}

void ChallengeFlow::startLive() {
  session::SessionOptions o;
  o.recordInMemory = true;
  replace(o);
  frontend_.adopt(*session_, Frontend::Role::Challenge);
  // The same script up to the same frame brings the match to the state the friend started from;
  // the playback then ends and the player's touches take over.
  session::Playback(*session_, challenge_->script).runTo(challenge_->startFrame);
  // From here it is the player's own match: no ads, as in the day's challenge.
  platform::LocalAdNetwork& ads = session_->engine().localAds();
  // The recorder gets the lines and the ad network gets the same state directly, so a replay of
  // this match has no ads ready from this point either.
  for (const char* line : {"ads rewarded none", "ads skippable none", "ads interstitial none"})
    session_->recorder().command(line);
  ads.rewardedReady = ads.skippableReady = ads.interstitialReady = false;
  ads.held = false;
  phase_ = Phase::Live;
  board()->setBanner("YOUR TURN", "To beat: " + session::resultLine(ghost_), false);
}

// In the other phases each press goes through. During a ghost a missing board or widget refuses
// the press, so a stray touch cannot alter the replayed match.
bool ChallengeFlow::takesPress(platform::Vec2 at) {
  if (phase_ != Phase::Ghost) return true;
  const content::ChallengeBoard* b = board();
  const auto* w = b ? b->skip->gameObject()->getComponent<platform::Widget>() : nullptr;
  return w && w->screenRect().contains(at);
}

void ChallengeFlow::step() {
  if (phase_ == Phase::Ghost && playback_) {
    // A false step means the recording has run out. The playback is dropped here, so later calls
    // fall through to the plain session step and the screen stays alive under the board.
    if (!playback_->step()) {
      playback_.reset();
      phase_ = Phase::GhostOver;
      board()->setBanner("", "", false);
      board()->clearLines();
      showResult(false, "THEIR MATCH", ghost_);
      board()->showBoard("Your turn: " + session::resultLine(ghost_),
                         "The same match, from kick-off", "Play", "", "Menu");
    }
    return;
  }
  session_->step();
}

// Fills one column of five lines, left or right. A 3 - 1 match of 125 seconds with two saves gives
// "Goals 3", "Saves 2" and "Time 2:05" under the score.
void ChallengeFlow::showResult(bool right, const char* heading, const session::MatchResult& r) {
  content::ChallengeBoard* b = board();
  b->setLine(right, 0, heading);
  b->setLine(right, 1,
             std::string(fullName(Country(r.player))) + " " + std::to_string(r.playerScore) +
                 " - " + std::to_string(r.enemyScore) + " " + fullName(Country(r.enemy)));
  b->setLine(right, 2, "Goals " + std::to_string(r.playerScore));
  b->setLine(right, 3, "Saves " + std::to_string(r.saves));
  b->setLine(right, 4, "Time " + clock(r.seconds));
}

void ChallengeFlow::dailyOver() {
  const session::MatchResult r = session::resultOf(*session_);
  // Recorded before the best and the streak are read below, so both can take this match into
  // account. Its result also decides the reward: a repeat on the same day pays nothing.
  const bool first = history_.record(today_, r.daily());
  if (first)
    pendingBronze_ +=
        r.playerScore > r.enemyScore ? session::kDailyWinBronze : session::kDailyLossBronze;
  content::ChallengeBoard* b = board();
  b->setBanner("", "", false);
  b->clearLines();
  showResult(false, "TODAY", r);
  if (const auto best = history_.best(today_)) {
    // The copy keeps the two countries, which the stored best is not asked for; the figures are
    // then overwritten.
    session::MatchResult bestResult = r;
    bestResult.playerScore = best->goals, bestResult.enemyScore = best->conceded;
    bestResult.saves = best->saves, bestResult.seconds = best->seconds;
    showResult(true, "BEST TODAY", bestResult);
  }
  const int streak = history_.streak(today_);
  std::string note = "Streak " + std::to_string(streak) + (streak == 1 ? " day" : " days");
  note +=
      first ? ", +" + std::to_string(pendingBronze_) + " bronze" : ", today's medals already paid";
  b->showBoard("Daily challenge " + session::formatDate(today_), note, "Try again",
               "Challenge a friend", "Menu");
}

void ChallengeFlow::liveOver() {
  const session::MatchResult r = session::resultOf(*session_);
  content::ChallengeBoard* b = board();
  b->setBanner("", "", false);
  b->clearLines();
  showResult(false, "YOU", r);
  showResult(true, "THEM", ghost_);
  // Compared by goal difference, not goals: a 3 - 1 win (+2) beats a friend's 4 - 3 (+1).
  const int mine = r.playerScore - r.enemyScore, theirs = ghost_.playerScore - ghost_.enemyScore;
  const char* verdict = mine > theirs   ? "You did better!"
                        : mine < theirs ? "They did better"
                                        : "Level with them";
  b->showBoard(verdict, "Same seed, same start: only the play differs", "", "Challenge back",
               "Menu");
}

void ChallengeFlow::share() {
  std::string error;
  // A match played from a friend's link is shared with date 0, even when that link was itself a
  // daily one.
  const int date = phase_ == Phase::Daily ? today_ : 0;
  const std::string link = session::linkOfMatch(*session_, date, frontend_.site(), error);
  if (link.empty()) {
    session_->engine().log().warning("no challenge link: " + error);
    return;
  }
  const session::MatchResult r = session::resultOf(*session_);
  frontend_.share(link, "Dragflick: " + session::resultLine(r) + ". Can you do better?");
}

void ChallengeFlow::follow() {
  content::ChallengeBoard* b = board();
  if (!b) return;
  // The day's and the friend's banners say their piece before the kick-off, then leave
  // the pitch clear.
  if ((phase_ == Phase::Daily || phase_ == Phase::Live) && b->banner->activeInHierarchy() &&
      session_->tally().started() &&
      !session_->screen().panel("matchStartPanel")->activeInHierarchy())
    b->setBanner("", "", false);
  // The tally stays over on later frames, so without this latch dailyOver() would record the match
  // and rebuild the board on each of them.
  if (!endSeen_ && session_->tally().over()) {
    endSeen_ = true;
    if (phase_ == Phase::Daily) dailyOver();
    if (phase_ == Phase::Live) phase_ = Phase::LiveOver, liveOver();
  }
  // The start functions below destroy the session that `b` belongs to, so nothing after this
  // switch may use it.
  switch (b->take()) {
    case Ask::None:
      break;
    case Ask::Daily:
      if (phase_ == Phase::Player) startDaily();
      break;
    case Ask::Share:
      share();
      break;
    case Ask::Primary:
      if (phase_ == Phase::Message)
        startGhost();
      else if (phase_ == Phase::GhostOver)
        startLive();
      else if (phase_ == Phase::Daily)
        startDaily();
      break;
    case Ask::Skip:
      if (phase_ == Phase::Ghost && playback_) {
        // Running to the end leaves nothing for step() to play, so its next call takes the same
        // path as a ghost watched to the finish.
        playback_->runToEnd();
        step();  // the ghost's end: the board comes up
      }
      break;
    case Ask::Menu:
      if (phase_ == Phase::Message)
        startLive();  // "skip to my turn"
      else
        startPlayer();
      break;
  }
}

}  // namespace interactive
