// The built-in player over whole matches: it finishes them, plays the same session for the
// same seed, its recording replays the same game, progress carries across sessions, and a
// breach stops it with a replay.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "backends/headless/Autoplay.h"
#include "core/CentralModeManager.h"
#include "core/PreferenceKeys.h"
#include "platform/Preferences.h"
#include "session/ScriptRunner.h"

namespace headless {

using session::kExitOk;
using session::runScriptFile;
using session::runScriptText;
namespace {

// The process id keeps test processes running side by side from writing to each other's files.
std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("dragflick_autoplay_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

// Reads in binary so that comparisons see the exact bytes. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The status starts at -1, which none of the expected exit codes 0, 1 and 2 can be confused with.
struct Session {
  int status = -1;
  std::string out, err;
};

// Runs the whole command in this process, with strings in place of stdout and stderr.
Session runSession(const AutoplayOptions& options) {
  std::ostringstream out, err;
  Session s;
  s.status = runAutoplay(options, out, err);
  s.out = out.str(), s.err = err.str();
  return s;
}

AutoplayOptions options(int matches, std::uint64_t seed, float skill) {
  AutoplayOptions o;
  o.matches = matches;
  o.seed = seed;
  o.skill = skill;
  return o;
}

TEST(Autoplay, PlaysTheMatchesAskedAndReportsThem) {
  AutoplayOptions o = options(2, 3, 0.7f);
  o.reportPath = tempPath("report.json");
  o.chartPath = tempPath("chart.svg");
  const Session s = runSession(o);
  ASSERT_EQ(s.status, 0) << s.err;
  EXPECT_NE(s.out.find("Balance report: 2 matches played (seed 3, skill 0.70)"), std::string::npos)
      << s.out;
  // The speed depends on the machine, so the test looks for the words and not for a figure.
  EXPECT_NE(s.out.find("x real time"), std::string::npos);
  const std::string json = readFile(o.reportPath);
  EXPECT_NE(json.find("\"matchesPlayed\":2"), std::string::npos) << json;
  const std::string svg = readFile(o.chartPath);
  EXPECT_EQ(svg.rfind("<svg", 0), 0u);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  std::remove(o.reportPath.c_str());
  std::remove(o.chartPath.c_str());
}

TEST(Autoplay, TheSameSeedPlaysTheSameSession) {
  AutoplayOptions a = options(1, 8, 0.4f);
  a.reportPath = tempPath("a.json");
  AutoplayOptions b = a;
  b.reportPath = tempPath("b.json");
  ASSERT_EQ(runSession(a).status, 0);
  ASSERT_EQ(runSession(b).status, 0);
  // Compares the reports byte for byte. Anything that varies between runs, such as elapsed real
  // time, would break this if it were put into the JSON.
  EXPECT_EQ(readFile(a.reportPath), readFile(b.reportPath));
  std::remove(a.reportPath.c_str());
  std::remove(b.reportPath.c_str());
}

// The bot's own choices never draw from the game's random source, so its recorded pointer
// events replay the very same game through the script runner, event for event.
TEST(Autoplay, ItsRecordingReplaysLineForLine) {
  // Declared outside the block below, since the player logs into it until it is destroyed and the
  // replays are compared with it afterwards.
  std::ostringstream played;
  AutoplayOptions o = options(1, 5, 0.5f);
  o.recordPath = tempPath("match.dfs");
  o.eventLog = &played;
  {
    // The block destroys the player before the recording is read back, so that everything it wrote
    // is in the file by then.
    Autoplay autoplay(o);
    std::string error;
    ASSERT_TRUE(autoplay.start(error)) << error;
    while (autoplay.step()) {
    }
    ASSERT_EQ(autoplay.breach(), nullptr) << autoplay.breach()->what;
    ASSERT_EQ(autoplay.records().size(), 1u);
  }
  const std::string script = readFile(o.recordPath);
  EXPECT_NE(script.find("\nads rewarded ready\n"), std::string::npos);
  EXPECT_NE(script.find("\npress "), std::string::npos);

  // Replaying twice also shows that the first replay leaves nothing behind that changes the
  // second.
  for (int run = 0; run < 2; ++run) {
    std::ostringstream out, err;
    session::SessionOptions replay;
    replay.seed = 99;  // the recording names its own seed
    replay.eventLog = &out;
    ASSERT_EQ(runScriptFile(o.recordPath, replay, err), kExitOk) << err.str();
    EXPECT_EQ(out.str(), played.str()) << "replay " << run;
  }
  std::remove(o.recordPath.c_str());
}

TEST(Autoplay, ProgressCarriesAcrossSessionsInThePreferenceFile) {
  const std::string path = tempPath("prefs.txt");
  std::remove(path.c_str());
  // Decodes the file itself rather than asking a running game, so it sees what was really saved. A
  // key that is not stored gives the fallback passed in; std::less<> allows the lookup by
  // string_view.
  auto stored = [&](std::string_view key, int absent) {
    std::map<std::string, int, std::less<>> values;
    EXPECT_TRUE(platform::FilePreferenceStore::decode(readFile(path), values));
    const auto it = values.find(key);
    return it == values.end() ? absent : it->second;
  };
  AutoplayOptions o = options(2, 4, 0.9f);
  o.prefsPath = path;
  ASSERT_EQ(runSession(o).status, 0);
  // A new player picks a country; friendlies won raise the friendly difficulty.
  const int country = stored(PreferenceKeys::playerCountry, -1);
  EXPECT_GE(country, 0);
  const int friendliesWon = stored(PreferenceKeys::friendlyMatchDifficulty, 0);
  const int unlocked = stored(PreferenceKeys::tournamentsUnlocked, 1);

  // Another seed makes the second session a different one, so an unchanged country is not simply
  // the same choice made again. The two progress values may grow but must not fall.
  o.seed = 6;
  ASSERT_EQ(runSession(o).status, 0);
  EXPECT_EQ(stored(PreferenceKeys::playerCountry, -1), country);  // not asked again
  EXPECT_GE(stored(PreferenceKeys::friendlyMatchDifficulty, 0), friendliesWon);
  EXPECT_GE(stored(PreferenceKeys::tournamentsUnlocked, 1), unlocked);
  std::remove(path.c_str());
}

TEST(Autoplay, ABreachStopsTheSessionWithItsFrameAndAReplay) {
  Autoplay autoplay(options(3, 2, 0.5f));
  std::string error;
  ASSERT_TRUE(autoplay.start(error)) << error;
  // Into the first dribble, then the wallet is broken from outside.
  for (int i = 0;
       i < 20000 && CentralModeManager::Instance(autoplay.session().engine())->playMode !=
                        CentralModeManager::PlayMode::Run;
       ++i)
    ASSERT_TRUE(autoplay.step());
  // Goes straight to the preferences, past the game's own rules for spending. The loop above is
  // capped at 20000 steps so that a bot that never dribbles cannot hang the test.
  autoplay.session().engine().prefs().setInt(PreferenceKeys::silver, -3);
  // Read before the step, so both the breach and the frames in the replay must come to one more
  // than this: the breaking frame is itself played and recorded.
  const std::uint64_t frame = autoplay.session().engine().frame();
  EXPECT_FALSE(autoplay.step());
  EXPECT_TRUE(autoplay.finished());
  ASSERT_NE(autoplay.breach(), nullptr);
  EXPECT_EQ(autoplay.breach()->what, "silver medals went negative (-3)");
  EXPECT_EQ(autoplay.breach()->frame, frame + 1);
  EXPECT_FALSE(autoplay.step());  // stays stopped

  // Without --record the replay was kept in a temporary file, up to the breach.
  const std::string replay = autoplay.replayPath();
  ASSERT_FALSE(replay.empty());
  const std::string text = readFile(replay);
  EXPECT_NE(text.find("seed 2\n"), std::string::npos);
  EXPECT_NE(text.find("# invariant breached after this frame: silver medals went negative"),
            std::string::npos)
      << text;
  // Adds up the script's frame commands; substr(7) skips the word and its space, so "frames 22"
  // adds 22. The sum shows that the replay stops on the breach and neither before nor after it.
  std::uint64_t frames = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("frames ", 0) == 0) frames += std::stoull(line.substr(7));
  EXPECT_EQ(frames, frame + 1);
  std::remove(replay.c_str());
}

// The command's side of a breach: exit 1, the frame and the seed on stderr, and a replay
// that the script runner plays to the same frame.
TEST(Autoplay, ABreachIsReportedWithAReplayThatRunsToTheSameFrame) {
  AutoplayOptions o = options(1, 21, 0.5f);
  o.limits.framesWithoutModeChange = 20;  // the bot looks at the menu longer than that
  o.reportPath = tempPath("unwritten.json");
  // Clears any leftover, so that the file's absence at the end tells about this session alone.
  std::remove(o.reportPath.c_str());
  const Session s = runSession(o);
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.out.empty());
  EXPECT_NE(s.err.find("dragflick: invariant breached after frame 22 (game time 0.367 s, seed "
                       "21): the game stayed in Start for more than 20 frames\n"),
            std::string::npos)
      << s.err;
  const std::string marker = "replay it with: dragflick --headless --script ";
  const std::size_t at = s.err.find(marker);
  ASSERT_NE(at, std::string::npos) << s.err;
  // Cuts the path out of the message: everything after the marker up to the end of that line.
  std::string replay = s.err.substr(at + marker.size());
  replay.erase(replay.find('\n'));
  std::ostringstream out, err;
  session::SessionOptions logged;
  logged.eventLog = &out;
  // The two added lines run after the recorded frames. At 60 frames a second, 22 frames give 22 /
  // 60 = 0.3666667 s, the time named in the message. The replay passes because it runs without the
  // bot's limit of 20 frames.
  ASSERT_EQ(
      runScriptText(readFile(replay) + "expect gameTime == 0.3666667\nexpect mode == \"Start\"\n",
                    logged, err),
      kExitOk)
      << err.str() << out.str();
  std::remove(replay.c_str());
  EXPECT_FALSE(std::filesystem::exists(o.reportPath));  // no report of a broken session
}

TEST(Autoplay, ASessionWithoutBreachLeavesNoTemporaryReplay) {
  Autoplay autoplay(options(1, 9, 0.8f));
  std::string error;
  ASSERT_TRUE(autoplay.start(error)) << error;
  // No record path was given, so this is the temporary file. The name is kept from the start
  // because the file should be gone once the matches are done.
  const std::string replay = autoplay.replayPath();
  EXPECT_TRUE(std::filesystem::exists(replay));
  while (autoplay.step()) {
  }
  EXPECT_EQ(autoplay.breach(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(replay));
}

TEST(Autoplay, UnwritableFilesAreRefusedBeforePlaying) {
  AutoplayOptions o = options(1, 1, 0.5f);
  o.reportPath = "/nonexistent-folder/report.json";
  const Session s = runSession(o);
  EXPECT_EQ(s.status, 2);
  EXPECT_NE(s.err.find("cannot write /nonexistent-folder/report.json"), std::string::npos);
  // An empty table shows that the session was turned down at the start and not after its match.
  EXPECT_TRUE(s.out.empty());

  // With the report path cleared, the recording is the one remaining reason to refuse.
  o.reportPath.clear();
  o.recordPath = "/nonexistent-folder/replay.dfs";
  EXPECT_EQ(runSession(o).status, 2);
}

// A disk that is full from the first byte.
struct FullDisk : std::streambuf {
  // The buffer has no room of its own, so every character comes here, and returning eof makes the
  // stream go bad on the first one.
  int overflow(int) override { return traits_type::eof(); }
};

TEST(Autoplay, OutputThatCannotBeWrittenIsAnError) {
  FullDisk full;
  std::ostream table(&full);
  std::ostringstream err;
  // The match itself goes well; the status is 2 because its result could not be delivered.
  EXPECT_EQ(runAutoplay(options(1, 3, 0.7f), table, err), 2);
  EXPECT_EQ(err.str().rfind("dragflick: cannot write the balance table", 0), 0u) << err.str();

  // This device opens normally and fails on writing, so unlike a missing folder it gets past the
  // check made before playing. The skip comes after the table check, which therefore runs
  // everywhere.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  AutoplayOptions o = options(1, 3, 0.7f);
  o.recordPath = "/dev/full";
  const Session s = runSession(o);
  EXPECT_EQ(s.status, 2);
  EXPECT_NE(s.err.find("cannot write the recording /dev/full: No space left on device"),
            std::string::npos)
      << s.err;
}

TEST(Autoplay, WithoutATemporaryFolderItPlaysWithoutAReplay) {
  const char* was = std::getenv("TMPDIR");
  // Copied at once, because the pointer from getenv may no longer hold the old value after setenv.
  const std::string saved = was ? was : "";
  ::setenv("TMPDIR", "/nonexistent-folder", 1);
  Autoplay autoplay(options(1, 3, 0.7f));
  std::string error;
  // The result is kept and asserted only after TMPDIR is restored. A failed ASSERT returns from
  // the test, and leaving earlier would hand the bad folder to the tests that follow, whose
  // tempPath() depends on it.
  const bool started = autoplay.start(error);
  if (was)
    ::setenv("TMPDIR", saved.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  ASSERT_TRUE(started) << error;
  EXPECT_EQ(autoplay.replayPath(), "");
  while (autoplay.step()) {
  }
  EXPECT_EQ(autoplay.breach(), nullptr);
  // A replay that could not be kept is not a recording error here, since none was asked for.
  EXPECT_EQ(autoplay.recordError(), "");
}

}  // namespace
}  // namespace headless
