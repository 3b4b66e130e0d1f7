#pragma once
// "Beat my match" links and the daily challenge's seed. A link carries a recorded session
// (the recorder's script: seed, starting preferences, every touch), the frame where the
// match began (where a friend takes over) and what the match was; no result. Whoever opens
// it replays the script, so the score shown is the replay's. The script is packed into
// bytes (coordinates as deltas, frame runs folded into the events), compressed, sealed with
// its length and a CRC-32, and written base64url into the link's fragment, which browsers
// never send to a server. Built the same in every frontend, so the window and the page make
// the same link for the same session.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace session {

// Links this build makes; it opens these and older ones.
inline constexpr int kChallengeVersion = 1;
// Where a link opens when no page address is known (the window, headless runs).
inline constexpr std::string_view kChallengeSite = "https://dragflick.app/";
inline constexpr std::string_view kChallengeMarker = "#challenge=";

struct Challenge {
  enum class Kind { Match = 0, Daily = 1 };
  Kind kind = Kind::Match;
  int date = 0;  // the daily's UTC date as yyyymmdd; 0 for another match
  // What the match was, for the message shown while the replay runs (never its result).
  int tournamentType = 4, tournamentLevel = 5;
  std::uint64_t startFrame = 0;  // the replay hands over to the friend at this frame
  // The score the sender's game showed. Only compared with the replay's, never shown as
  // the result: anyone can write any number here.
  int claimedScore = 0, claimedAgainst = 0;
  std::string script;  // the recording, as the recorder wrote it
};

struct LinkError {
  enum class Kind { NotALink, Cut, Altered, Newer, Unreadable };
  Kind kind;
  std::string message() const;  // what the player is told: the headline and the advice
  std::string headline() const;
  std::string advice() const;
};

// The link for `c` at `site` (an address ending in '/' or a page's own address); empty with
// `error` set when the script holds a line no recording has.
std::string makeChallengeLink(const Challenge& c, std::string_view site, std::string& error);
// A pasted link, or only its fragment; on failure `error` says why and nothing is returned.
std::optional<Challenge> readChallengeLink(std::string_view link, LinkError& error);

// The packed script alone, for the measurements and the tests: bytes, and back to text.
bool packScript(std::string_view script, std::string& bytes, std::string& error);
bool unpackScript(std::string_view bytes, std::string& script);
std::string compress(std::string_view bytes);
bool decompress(std::string_view packed, std::size_t size, std::string& out);

// Dates: yyyymmdd <-> days since 1970-01-01 (UTC); parse "2027-01-04" or "20270104".
int daysFromDate(int yyyymmdd);
int dateFromDays(int days);
bool parseDate(std::string_view text, int& yyyymmdd);
std::string formatDate(int yyyymmdd);  // "2027-01-04"

// The daily challenge of a date: the same seed in every build and for every player, and the
// friendly's difficulty (the stored friendly count that gives it) drawn from that seed.
std::uint32_t dailySeed(int yyyymmdd);
int dailyFriendlyCount(std::uint32_t seed);

}  // namespace session
