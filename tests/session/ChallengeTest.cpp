// Challenge links and the daily challenge: a link replays its match to the result the
// sender saw, whatever score it claims; a cut, altered or newer link is refused with its
// message; the day's seed is fixed by its date; the history keeps its promises.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "backends/headless/Autoplay.h"
#include "session/ChallengeLink.h"
#include "session/Challenges.h"
#include "session/DailyHistory.h"
#include "session/Playback.h"
#include "session/ScriptRunner.h"

namespace session {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One whole match played by the autoplay, as its recording, and the link made of it.
struct PlayedMatch {
  std::string script, link;
};
// Plays the match on the first call only; the static local then hands the same recording and link
// to each test in this process. The lambda returns a value, so it has to use EXPECT, not ASSERT,
// and a failure here doesn't stop the test that asked.
const PlayedMatch& playedMatch() {
  static const PlayedMatch m = [] {
    // The process id keeps test programs running side by side from writing over each other's
    // recording.
    const fs::path file = fs::path(testing::TempDir()) /
                          ("dragflick_challenge_" + std::to_string(::getpid()) + ".dfs");
    headless::AutoplayOptions a;
    a.seed = 5;
    a.skill = 0.6f;
    a.matches = 1;
    a.recordPath = file.string();
    a.replayOnBreach = false;
    std::ostringstream out, err;
    EXPECT_EQ(headless::runAutoplay(a, out, err), 0) << err.str();
    PlayedMatch p{slurp(file), ""};
    fs::remove(file);
    std::ostringstream log;
    SessionOptions o;
    o.eventLog = &log;
    // The recording holds only the match, so a "link" line is added for this run and the link is
    // read from the log's last entry. p.script stays without it, ready to be compared with a
    // replay.
    EXPECT_EQ(runScriptText(p.script + "link\n", o, err), 0) << err.str();
    const std::string last = log.str().substr(log.str().rfind("{\"frame\""));
    const std::size_t at = last.find("https://");
    p.link = last.substr(at, last.find('"', at) - at);
    return p;
  }();
  return m;
}

// Replays the link and returns the event log. A status other than expectStatus fails the test but
// the log still comes back, so the caller's own checks run too.
std::string replayed(const std::string& link, int expectStatus = 0) {
  std::ostringstream log, err;
  EXPECT_EQ(replayChallenge(link, &log, err), expectStatus) << err.str();
  return log.str();
}

TEST(ChallengeLink, ALinkReplaysItsMatchEventForEventAndKeepsUnderTwoThousandCharacters) {
  const PlayedMatch& m = playedMatch();
  ASSERT_FALSE(m.link.empty());
  EXPECT_LT(m.link.size(), 2000u) << "a chat app takes it";
  std::ostringstream direct, err;
  SessionOptions o;
  o.eventLog = &direct;
  ASSERT_EQ(runScriptText(m.script, o, err), 0);
  const std::string log = replayed(m.link);
  // The replay's log is the match's own events plus one closing entry with the result. That entry
  // is cut off before the comparison with the direct run, which never writes it.
  const std::string result = log.substr(log.rfind("{\"frame\""));
  EXPECT_EQ(log.substr(0, log.size() - result.size()), direct.str()) << "the same game";
  EXPECT_NE(result.find("\"over\":true"), std::string::npos) << result;
  EXPECT_NE(result.find("\"claimHolds\":true"), std::string::npos) << result;
}

TEST(ChallengeLink, AForgedScoreShowsTheReplaysScore) {
  const PlayedMatch& m = playedMatch();
  LinkError why;
  std::optional<Challenge> c = readChallengeLink(m.link, why);
  ASSERT_TRUE(c) << why.message();
  const std::string honest = replayed(m.link);
  // Kept from "result" on, since the frame number and what comes before it aren't part of the
  // comparison.
  const std::string real = honest.substr(honest.rfind("\"result\""));
  // A forger who knows the format writes 9 - 0 and seals it again.
  c->claimedScore = 9, c->claimedAgainst = 0;
  std::string error;
  const std::string forged = makeChallengeLink(*c, kChallengeSite, error);
  ASSERT_FALSE(forged.empty()) << error;
  const std::string log = replayed(forged);
  const std::string shown = log.substr(log.rfind("\"result\""));
  // Both texts stop before "claimHolds", the one part that must differ: true for the honest link,
  // false for the forged one.
  EXPECT_EQ(shown.substr(0, shown.find(",\"claimHolds\"")),
            real.substr(0, real.find(",\"claimHolds\"")));
  EXPECT_NE(shown.find("\"claimHolds\":false"), std::string::npos) << shown;
}

TEST(ChallengeLink, ACutAlteredOrNewerLinkIsRefusedWithItsMessage) {
  const std::string& link = playedMatch().link;
  // The payload starts right after the marker; the tests below damage only this part and leave the
  // address alone.
  const std::size_t payload = link.find(kChallengeMarker) + kChallengeMarker.size();
  LinkError why;
  // The first cut leaves an empty payload and the last drops a single character; each length
  // between must also be told apart as Cut, not Altered.
  for (std::size_t cut = payload; cut < link.size(); ++cut) {
    SCOPED_TRACE("cut to " + std::to_string(cut));
    EXPECT_FALSE(readChallengeLink(link.substr(0, cut), why));
    EXPECT_EQ(why.kind, LinkError::Kind::Cut) << why.message();
  }
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  int altered = 0;
  for (std::size_t at = payload; at < link.size(); ++at) {
    std::string bad = link;
    // Moves one character to the next in the alphabet, the last wrapping round to the first: index
    // 63 gives (63 + 1) % 64 = 0. The link thus still holds only valid characters, and the refusal
    // can't come from a stray symbol.
    bad[at] = alphabet[(alphabet.find(bad[at]) + 1) % 64];
    if (readChallengeLink(bad, why)) {
      ADD_FAILURE() << "a link altered at " << at << " was taken";
      continue;
    }
    altered += why.kind == LinkError::Kind::Altered;
  }
  // At most seven changes may be refused as another kind: with 200 payload characters, 193 or more
  // must say Altered. Changes to the opening characters can read as a newer version or as no
  // challenge link, as the cases below show.
  EXPECT_GT(altered, int(link.size() - payload) - 8) << "nearly every change says altered";
  // "DF" and version 1 are the payload's first four characters; version 2 is "REYC".
  ASSERT_EQ(link.substr(payload, 4), "REYB");
  struct Case {
    std::string link;
    LinkError::Kind kind;
  };
  // Three cases replace just the first four payload characters and keep the rest. The newer link
  // must stay first, since cases[0] is replayed below for its message.
  const Case cases[] = {
      {link.substr(0, payload) + "REYC" + link.substr(payload + 4), LinkError::Kind::Newer},
      {"https://dragflick.app/#play", LinkError::Kind::NotALink},
      {link.substr(0, payload) + "QUJD" + link.substr(payload + 4), LinkError::Kind::NotALink},
      {link.substr(0, payload) + "RE*B" + link.substr(payload + 4), LinkError::Kind::Altered},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(readChallengeLink(c.link, why)) << c.link.substr(0, 60);
    EXPECT_EQ(why.kind, c.kind) << why.message();
  }
  std::ostringstream err;
  // A refused link gives status 2 and its message on err; no log is needed, so null is passed.
  EXPECT_EQ(replayChallenge(cases[0].link, nullptr, err), 2);
  EXPECT_EQ(err.str(),
            "dragflick: This challenge comes from a newer Dragflick. Update the game to "
            "play it.\n");
  // Wrapped as chat apps wrap it, it still opens.
  EXPECT_TRUE(readChallengeLink("<" + link + ">\n", why)) << why.message();
}

TEST(ChallengeLink, PackingKeepsEveryRecordedLineExactly) {
  // Takes in the largest 32-bit seed, negative preferences, whole and fractional coordinates and a
  // very long frame count. Numbers such as 0.100000001 carry nine significant digits, enough to
  // bring a float back exactly, so packing may not round them.
  const std::string script =
      "seed 4294967295\npref FriendlyMatchDifficulty 5\npref gold -3\nads rewarded ready\n"
      "screen 720 1558.15381 0 0 34.5 47\nframes 12\npress 360 500\nmove 372.125 488.5\n"
      "move 0.100000001 -7\nrelease 1000000 2.5\npress 3 4\ncancel 0 0\nframes 15\nads end skipped\nads outcome held\n"
      "ads interstitial none\nframes 10000000\nframes 3\n";
  std::string bytes, back, error;
  ASSERT_TRUE(packScript(script, bytes, error)) << error;
  ASSERT_TRUE(unpackScript(bytes, back));
  EXPECT_EQ(back, script);
  std::string out;
  // decompress is told the unpacked size, so the caller has to keep bytes.size() beside the
  // compressed data.
  ASSERT_TRUE(decompress(compress(bytes), bytes.size(), out));
  EXPECT_EQ(out, bytes);
  // A tap by name is a command for hand-written scripts; packing must refuse it rather than drop
  // it.
  EXPECT_FALSE(packScript("tap MatchStartPanel.startMatch\n", bytes, error)) << "not recorded";
}

TEST(DailyChallenge, TheDaysSeedAndMatchFollowFromTheDateAlone) {
  EXPECT_EQ(dailySeed(20270104), dailySeed(20270104));
  EXPECT_NE(dailySeed(20270104), dailySeed(20270105));
  // A fixed number catches a change to the derivation, which the two checks above would let
  // through.
  EXPECT_EQ(dailySeed(20270104), 784253811u) << "the same in every build";
  int date = 0;
  // A day that doesn't exist, a month without its zero, a year too early, no dashes, no date at
  // all and one digit too many.
  for (const char* bad : {"2027-02-30", "2027-1-04", "1999-12-31", "20271301", "x", "2027-01-044"})
    EXPECT_FALSE(parseDate(bad, date)) << bad;
  ASSERT_TRUE(parseDate("2028-02-29", date));
  EXPECT_EQ(date, 20280229);
  // Goes through the day count, so the leap day is followed by 1 March and not by 20280230.
  EXPECT_EQ(dateFromDays(daysFromDate(20280229) + 1), 20280301);
  EXPECT_EQ(daysFromDate(19700101), 0);
  // Two players of one country meet the same opponent at the same difficulty, and the same
  // first draws after it.
  auto start = [](int country) {
    std::ostringstream log, err;
    SessionOptions o;
    o.eventLog = &log;
    EXPECT_EQ(runScriptText("daily 2027-01-04 " + std::to_string(country) +
                                "\nuntil panels.matchStartPanel == true within 5\nprint\n",
                            o, err),
              0)
        << err.str();
    // The last entry is the state that "print" wrote, so only that is compared.
    return log.str().substr(log.str().rfind("{\"frame\""));
  };
  EXPECT_EQ(start(2), start(2));
  EXPECT_NE(start(2).find("\"gold\":0"), std::string::npos) << "nobody brings medals";
}

TEST(DailyHistory, BestAttemptsRewardOnceAndAStreakThatForgivesOneMissedDay) {
  platform::MemoryPreferenceStore store;
  DailyHistory h(store);
  EXPECT_TRUE(h.record(20270104, {1, 2, 0, 100})) << "the day's first pays";
  EXPECT_FALSE(h.record(20270104, {3, 1, 2, 120})) << "never twice";
  EXPECT_FALSE(h.record(20270104, {2, 1, 0, 90}));
  EXPECT_EQ(h.attempts(20270104), 3);
  // The second attempt stays the best although a weaker one came after it.
  EXPECT_EQ(h.best(20270104), (DailyResult{3, 1, 2, 120}));
  EXPECT_FALSE(h.best(20270105));
  // 32 days on, the slot is the new day's, and the old day is gone.
  EXPECT_TRUE(h.record(20270205, {0, 1, 0, 80}));
  EXPECT_EQ(h.attempts(20270104), 0);
  EXPECT_EQ(h.best(20270205), (DailyResult{0, 1, 0, 80}));

  struct Case {
    std::vector<int> played;  // days before "today" (0 = today)
    int streak;
  };
  // A single missed day neither ends the run nor adds to it: {0, 2, 3} gives 3. Two in a row end
  // it: {0, 3} gives 1. Today and yesterday may both be unplayed, so {2, 3} still gives 2, but {3,
  // 4} gives 0. In the last case the days 29 to 31 back must not join today's run.
  const Case cases[] = {
      {{}, 0},
      {{0}, 1},
      {{1}, 1},
      {{0, 1, 2}, 3},
      {{0, 2, 3}, 3},
      {{0, 3}, 1},
      {{2, 3}, 2},
      {{1, 3, 5, 6}, 4},
      {{0, 1, 4, 5}, 2},
      {{3, 4}, 0},
      {{0, 29, 30, 31}, 1},
  };
  const int today = 20270315;
  for (const Case& c : cases) {
    platform::MemoryPreferenceStore s;
    DailyHistory d(s);
    // Goes back by day count, not by subtracting from the date number, so 29 days before 15 March
    // lands in February.
    for (int back : c.played) d.record(dateFromDays(daysFromDate(today) - back), {1, 0, 0, 60});
    EXPECT_EQ(d.streak(today), c.streak) << ::testing::PrintToString(c.played);
  }
}

TEST(DailyHistory, SurvivesAProcessKilledMidWrite) {
  const fs::path dir =
      fs::path(testing::TempDir()) / ("dragflick_daily_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "daily.txt").string();
  // The fixed seed repeats the same delays in each run, though where the kill lands still depends
  // on the machine.
  std::mt19937 rng(77);
  int lastAttempts = 0;
  for (int round = 0; round < 30; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::FilePreferenceStore s(file, nullptr, nullptr);
      DailyHistory h(s);
      // The child never leaves this loop, so it can't fall through into the rest of the test; only
      // the kill ends it. The 1 stays the same in each result while the other numbers change.
      for (int n = 0;; ++n) h.record(20270104, {n % 50, 1, n % 7, 60 + n % 100});
    }
    ::usleep(std::uniform_int_distribution<int>(200, 15000)(rng));
    ::kill(child, SIGKILL);
    // Waiting for the child to end means nothing is writing to the file when it is read below.
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child may be killed before its first write, which leaves nothing to check.
    if (!fs::exists(file)) continue;
    std::map<std::string, int, std::less<>> disk;
    ASSERT_TRUE(platform::FilePreferenceStore::decode(slurp(file), disk)) << "round " << round;
    // The decoded values are checked in a memory store, so the check can't change the file the
    // next child opens.
    platform::MemoryPreferenceStore copy;
    for (const auto& [k, v] : disk) copy.setInt(k, v);
    DailyHistory h(copy);
    EXPECT_GE(h.attempts(20270104), lastAttempts) << "never goes back";
    lastAttempts = h.attempts(20270104);
    if (lastAttempts > 0) {
      ASSERT_TRUE(h.best(20270104));
      EXPECT_EQ(h.best(20270104)->conceded, 1) << "a whole result";
    }
  }
  // Without one completed write in the 30 rounds, the checks above would have proved nothing.
  EXPECT_GT(lastAttempts, 0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace session
