/*
 * Runs challenges on a Session: starts the daily, reads a match's result, makes its link and
 * replays a link without a window. startDaily must be given an unbuilt session, because it sets
 * the seed and preferences before building and then taps its way into the match. linkOfMatch needs
 * a finished, recorded match and passes its script to makeChallengeLink. replayChallenge plays
 * such a script in a new session and takes the score from resultOf, using the claimed score only
 * for a comparison.
 */
#include "session/Challenges.h"

#include "content/Bindings.h"
#include "core/CentralModeManager.h"
#include "core/PreferenceKeys.h"
#include "match/InterLevelManager.h"
#include "match/TournamentManager.h"
#include "session/Playback.h"
#include "session/StateDump.h"

#include <sstream>

namespace session {

namespace {

// Taps `label` once it can be tapped, waiting up to `frames` (a panel fades in first).
bool tapWhenReady(Session& s, content::Binding label, int frames, std::string& error) {
  StateDump dump(s);
  // Looks frames + 1 times with a step after each failed look, so 120 allows 121 looks. Only the
  // last one sets error.
  for (int i = 0; i <= frames; ++i) {
    const StateDump::TapTarget t = dump.tapTarget(label.text());
    if (t.button) {
      // Press and release both go in before the one step, at the point the dump just reported.
      s.pointer({platform::PointerEvent::Press, t.at});
      s.pointer({platform::PointerEvent::Release, t.at});
      s.step();
      return true;
    }
    if (i == frames) error = label.text() + ": " + t.reason;
    s.step();
  }
  return false;
}

}  // namespace

bool startDaily(Session& s, int date, int country, std::string& error) {
  if (s.built()) {
    error = "the daily challenge starts a session of its own";
    return false;
  }
  const std::uint32_t seed = dailySeed(date);
  platform::Engine& e = s.engine();
  // The seed and the preferences below go in before build() so that the session is built from
  // them.
  e.random().reseed(seed);
  platform::PreferenceStore& p = e.prefs();
  p.setInt(PreferenceKeys::gold, 0);
  p.setInt(PreferenceKeys::silver, 0);
  p.setInt(PreferenceKeys::bronze, 0);
  // A country outside 0 to 7 falls back to 0.
  p.setInt(PreferenceKeys::playerCountry, country >= 0 && country < 8 ? country : 0);
  p.setInt(PreferenceKeys::ratings, 1);  // no rating prompt in the middle of a challenge
  p.setInt(PreferenceKeys::tournamentsUnlocked, 1);
  p.setInt(PreferenceKeys::friendlyMatchDifficulty, dailyFriendlyCount(seed));
  s.build();
  namespace b = content::bindings;
  // The second tap is tried only after the first succeeds, so error names the button that failed.
  return tapWhenReady(s, b::FrontLevelManager::handlePlayButtonPressed, 120, error) &&
         tapWhenReady(s, b::TournamentManager::startTournament(0), 120, error);
}

MatchResult resultOf(Session& s) {
  MatchResult r;
  r.over = s.tally().over();
  r.saves = s.tally().saves();
  r.seconds = s.tally().seconds();
  // Either manager may be absent, and then its fields keep their zeros.
  if (const CentralModeManager* m = CentralModeManager::Instance(s.engine()))
    r.playerScore = m->playerScore, r.enemyScore = m->enemyScore;
  if (const InterLevelManager* l = InterLevelManager::Instance(s.engine()))
    r.player = int(l->PLayerCountry()), r.enemy = int(l->enemyCountry);
  return r;
}

std::string resultLine(const MatchResult& r) {
  const char* verb = r.playerScore > r.enemyScore   ? " beat "
                     : r.playerScore < r.enemyScore ? " lost to "
                                                    : " vs ";
  return std::string(fullName(Country(r.player))) + verb + fullName(Country(r.enemy)) + ' ' +
         std::to_string(r.playerScore) + " - " + std::to_string(r.enemyScore);
}

std::string linkOfMatch(Session& s, int dailyDate, std::string_view site, std::string& error) {
  if (!s.tally().over()) {
    error = "no match has ended yet";
    return {};
  }
  if (!s.recorder().isOpen() || s.recorder().text().empty()) {
    error = "this session is not recorded, so it has no link";
    return {};
  }
  Challenge c;
  // A dailyDate of 0 means an ordinary match.
  c.kind = dailyDate ? Challenge::Kind::Daily : Challenge::Kind::Match;
  c.date = dailyDate;
  // Without a tournament manager the defaults in Challenge stand.
  if (const TournamentManager* t = TournamentManager::Instance(s.engine()))
    c.tournamentType = int(t->currentTournamentType),
    c.tournamentLevel = int(t->currentTournamentLevel);
  c.startFrame = s.tally().startFrame();
  const MatchResult r = resultOf(s);
  c.claimedScore = r.playerScore, c.claimedAgainst = r.enemyScore;
  c.script = s.recorder().text();
  return makeChallengeLink(c, site, error);
}

int replayChallenge(std::string_view link, std::ostream* log, std::ostream& err) {
  LinkError why;
  const std::optional<Challenge> c = readChallengeLink(link, why);
  if (!c) {
    err << "dragflick: " << why.message() << '\n';
    return 2;
  }
  // Gives the session a log even when the caller wants none, since s.log() is used below. Declared
  // before the session so that it outlives it.
  std::ostringstream nowhere;
  SessionOptions o;
  o.eventLog = log ? log : &nowhere;
  Session s(o);
  Playback play(s, c->script);
  play.runToEnd();
  const MatchResult r = resultOf(s);
  Json fields = Json::object();
  fields.set("kind", Json::string(c->kind == Challenge::Kind::Daily ? "daily" : "match"));
  if (c->date) fields.set("date", Json::string(formatDate(c->date)));
  fields.set("over", Json::boolean(r.over));
  fields.set("result", Json::string(resultLine(r)));
  fields.set("playerScore", Json::number(r.playerScore));
  fields.set("enemyScore", Json::number(r.enemyScore));
  fields.set("saves", Json::number(r.saves));
  fields.set("seconds", Json::number(r.seconds));
  fields.set("startFrame", Json::number(double(c->startFrame)));
  // Both numbers must match the replay. A mismatch is only reported and does not change the exit
  // code.
  fields.set("claimHolds",
             Json::boolean(c->claimedScore == r.playerScore && c->claimedAgainst == r.enemyScore));
  s.log()->write("challenge", fields);
  s.log()->flush();
  // Comes after the log line, so an unfinished replay still leaves its "challenge" entry with over
  // set to false.
  if (!r.over) {
    err << "dragflick: the challenge's replay ended before its match did\n";
    return 1;
  }
  return 0;
}

}  // namespace session
