#pragma once
// What the three frontends do with challenges, on the session layer: set a session up as
// the day's challenge, make the link of the match just played, and read a match's result
// (from the game, never from a link).
#include <iosfwd>
#include <optional>
#include <string>

#include "session/ChallengeLink.h"
#include "session/DailyHistory.h"
#include "session/Session.h"

namespace session {

// The daily challenge of `date` for a player of `country`, in a session not yet started:
// the seed is the date's, the starting state the same for everyone (no medals, the
// friendly count that sets the day's difficulty); then Play and the friendly are tapped as
// a finger would, so the recording replays it like any other. The first defenders and the
// keeper's first guess are the same for all; later draws follow the player's own timing,
// which the board says in a few words. False, with the reason, when a button never came.
bool startDaily(Session& session, int date, int country, std::string& error);
// The words that say so.
inline constexpr const char* kDailyFairness = "Same start for all: your timing shapes the rest";

struct MatchResult {
  bool over = false;
  int player = 0, enemy = 0;  // countries
  int playerScore = 0, enemyScore = 0, saves = 0, seconds = 0;
  DailyResult daily() const { return {playerScore, enemyScore, saves, seconds}; }
};
// The match the session is playing or has played.
MatchResult resultOf(Session& session);
// "Aus beat Ind 3 - 1" / "Aus lost to Ind 1 - 2" / "Aus vs Ind 0 - 0".
std::string resultLine(const MatchResult& r);

// The link of the match that just ended, from the session's in-memory recording; empty
// with the reason when there is none (no match over, an unrecorded session).
std::string linkOfMatch(Session& session, int dailyDate, std::string_view site, std::string& error);

// `--challenge URL` headless: the link's match replayed, its events on `log` (none when
// null) and then one "challenge" line with the replay's result; exit 0, 1 when the replay
// never reached the end of its match, 2 with the message when the link is refused.
int replayChallenge(std::string_view link, std::ostream* log, std::ostream& err);

// The reward for the day's first daily: 20 bronze for a win (one second chance, as one
// payment costs), 10 for a loss. Less than one rewarded video a day, so it brings players
// back without replacing the pickups.
inline constexpr int kDailyWinBronze = 20, kDailyLossBronze = 10;

}  // namespace session
