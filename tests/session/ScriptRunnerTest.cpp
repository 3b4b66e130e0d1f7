// The script runner against the real play screen: exit statuses, the expect event, frame
// counting, event windows, taps, flushing and replays of recordings.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "session/ScriptRunner.h"

namespace session {
namespace {

// What one run leaves behind. The status starts at -1 so that a result nobody filled in does not
// look like a success.
struct Result {
  int status = -1;
  std::string out, err;
  // Splits the log into events. The newline that ends the log adds no empty entry, so the last
  // element is the last event written.
  std::vector<std::string> lines() const {
    std::vector<std::string> v;
    std::istringstream s(out);
    for (std::string l; std::getline(s, l);) v.push_back(l);
    return v;
  }
  bool has(const std::string& part) const { return out.find(part) != std::string::npos; }
};

// Runs a script without a display. The options are taken by value because the event log is pointed
// at a local stream here, replacing whatever the caller had set; the seed and the record path are
// kept.
Result run(const std::string& script, SessionOptions options = {}) {
  std::ostringstream out, err;
  options.eventLog = &out;
  Result r;
  r.status = runScriptText(script, options, err);
  r.out = out.str(), r.err = err.str();
  return r;
}

// The process id in the name keeps test processes that run at the same time from sharing a file.
std::string tempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("dragflick_runner_" + std::to_string(::getpid()) + "_" + name))
      .string();
}

TEST(ScriptRunner, ExitStatusAndTheExpectEvent) {
  const Result ok = run("expect mode == \"Start\"\nexpect panels.frontMenu == true\n");
  EXPECT_EQ(ok.status, kExitOk) << ok.err;
  // An expectation that holds leaves no event in the log; only a failed one is written.
  EXPECT_FALSE(ok.has("\"type\":\"expect\""));

  // The first failure stops the run: the print after it never happens.
  const Result failed = run("frames 1\nexpect mode == \"Run\"\nprint\n");
  EXPECT_EQ(failed.status, kExitFailed);
  EXPECT_TRUE(
      failed.has(R"("type":"expect","line":2,"expected":"mode == \"Run\"","found":"Start"})"))
      << failed.out;
  EXPECT_FALSE(failed.has("\"type\":\"state\""));
  EXPECT_NE(failed.err.find("line 2: expected mode == \"Run\", found Start"), std::string::npos);
}

TEST(ScriptRunner, ScriptErrorsNameTheLineAndRunNothing) {
  struct Case {
    const char* script;
    const char* err;
  };
  // Comparing a field with a value of another kind is a mistake in the script, not a failed
  // expectation: mode against 3 gives the script error status, where mode against the wrong text
  // would give the failed status.
  const Case cases[] = {
      {"print\nexpect mode == \"Start\"\nfly away\n", "line 3: unknown command 'fly'"},
      {"frames 1\nexpect nosuchfield == 1\n", "line 2: the state has no field 'nosuchfield'"},
      {"expect panels.nosuchpanel == true\n", "line 1: the state has no field"},
      {"expect mode == 3\n", "line 1: 'mode' holds text, compared with a number"},
      {"expect playerScore == \"0\"\n", "line 1: 'playerScore' holds a number"},
      {"frames 1\nseed 4\n", "line 2: seed must come before the first frame"},
      {"until bracket == 1 within 1\n", "line 1: 'bracket' holds a list"},
      {"frames 1\nads end finished\n", "line 2: ads end: no ad is on screen"},
  };
  for (const Case& c : cases) {
    const Result r = run(c.script);
    EXPECT_EQ(r.status, kExitScriptError) << c.script;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.script << " -> " << r.err;
  }
  // A parse error runs nothing at all: not even the screen's first events.
  EXPECT_TRUE(run("print\nbogus\n").out.empty());
}

TEST(ScriptRunner, FieldPathsReachIntoObjectsAndLists) {
  // A path steps into objects by key and into lists by number. Index 15 is the last one in the
  // bracket, and one step further counts as a missing field, hence the script error below.
  const Result r =
      run("expect interactable.FrontLevelManager.handlePlayButtonPressed == true\n"
          "expect bracket.15 == 0\n"
          "expect scoreLabels.player == \"0\"\n");
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(run("expect bracket.16 == 0\n").status, kExitScriptError);
}

TEST(ScriptRunner, UntilCountsFramesAndFailsAfterItsBudget) {
  const Result r = run("frames 5\nuntil gameTime > 1000 within 0.5\n");
  EXPECT_EQ(r.status, kExitFailed);
  // 5 frames, then 30 more: the budget is frames, never the wall clock.
  EXPECT_TRUE(r.has(R"({"frame":35,)")) << r.out;
  // The expected text repeats the condition together with its budget, so the log alone shows how
  // long the script waited.
  EXPECT_TRUE(r.has(R"("expected":"gameTime > 1000 within 0.5 s")"));

  // While the game is frozen game time stands still, and the budget still runs out.
  const Result frozen =
      run("frames 1\ntap FrontLevelManager.handlePlayButtonPressed\n"
          "tap TournamentManager.startTournament(0)\ntap MatchStartPanel.startMatch\n"
          "until mode == \"Run\" within 5\ntap PausePanel.pauseButtonPressed\n"
          "expect timeScale == 0\nuntil gameTime > 1000 within 1\n");
  EXPECT_EQ(frozen.status, kExitFailed) << frozen.err;
  // The steps before the last until could also end in the failed status. Matching this text shows
  // that play did start, that the pause held the time scale at 0, and that only the final budget
  // ran out.
  EXPECT_TRUE(frozen.has(R"("expected":"gameTime > 1000 within 1 s")")) << frozen.out;

  // A condition that already holds runs no frame.
  const Result now = run("frames 3\nuntil mode == \"Start\"\nprint\n");
  EXPECT_EQ(now.status, kExitOk);
  // Still frame 3, and 3 frames of 1/60 s make 0.05 s, so the until added nothing.
  EXPECT_TRUE(now.has(R"({"frame":3,"time":0.05,"type":"state")")) << now.out;
}

TEST(ScriptRunner, SeenAndUnseenSinceTheLastMark) {
  // A mark starts a new window of events. The Start event is seen before the mark and unseen after
  // it, although the mode itself has not changed. The tap then adds its own mode and panel events
  // to the new window, with no frames command needed before they can be expected.
  const char* script =
      "frames 1\n"
      "expect seen mode \"Start\"\n"
      "mark\n"
      "expect unseen mode \"Start\"\n"
      "tap FrontLevelManager.handlePlayButtonPressed\n"
      "expect seen mode \"TurnOffeverything\"\n"
      "expect seen panel \"frontMenu\"\n"
      "expect unseen mode \"Start\"\n";
  const Result r = run(script);
  EXPECT_EQ(r.status, kExitOk) << r.err << r.out;
  const Result missing = run("mark\nexpect seen flash \"GOAL !\"\n");
  // An event that never came is a failed expectation, not a script error, and the found text says
  // which window was searched.
  EXPECT_EQ(missing.status, kExitFailed);
  EXPECT_TRUE(missing.has(R"("found":"not seen since the last mark")"));
}

TEST(ScriptRunner, TapsReachOnlyButtonsAFingerCould) {
  // One tap hides the front menu and shows the tournament panel, so the same button goes from
  // tappable to untappable. A button on a panel that is not showing is untappable from the start.
  const Result r =
      run("expect tappable FrontLevelManager.handlePlayButtonPressed\n"
          "expect untappable MatchStartPanel.startMatch\n"
          "tap FrontLevelManager.handlePlayButtonPressed\n"
          "expect panels.frontMenu == false\n"
          "expect panels.tournamentPanel == true\n"
          "expect untappable FrontLevelManager.handlePlayButtonPressed\n");
  EXPECT_EQ(r.status, kExitOk) << r.err;
  EXPECT_TRUE(r.has(R"("type":"panel","name":"frontMenu","active":false)")) << r.out;

  const Result none = run("tap Nobody.nothing\n");
  // A name that no active button answers to fails the run like an expectation does, because which
  // buttons are active depends on the moment and not on the script's text.
  EXPECT_EQ(none.status, kExitFailed);
  EXPECT_TRUE(
      none.has(R"("expected":"tappable Nobody.nothing","found":"no active button is bound to it")"))
      << none.out;
}

TEST(ScriptRunner, StateDumpHasTheAgreedFields) {
  const Result r = run("frames 1\nprint\n");
  ASSERT_EQ(r.status, kExitOk);
  const std::vector<std::string> lines = r.lines();
  ASSERT_FALSE(lines.empty());
  // The print is the last command, so its state event is the last line of the log.
  const std::string& state = lines.back();
  // Searches for the quoted name followed by a colon, which shows that the key is there but says
  // nothing of its value. Scripts address these fields by name, so renaming one breaks the scripts
  // that use it.
  for (const char* f : {"mode",
                        "timeScale",
                        "gameTime",
                        "playerScore",
                        "enemyScore",
                        "goalDistance",
                        "playerLane",
                        "roundString",
                        "roundsRemaining",
                        "tieRound",
                        "difficulty",
                        "playerCountry",
                        "enemyCountry",
                        "tournamentType",
                        "tournamentLevel",
                        "tournamentsUnlocked",
                        "friendlyMatchDifficulty",
                        "ratingsDone",
                        "gold",
                        "silver",
                        "bronze",
                        "onGoingMatch",
                        "bracket",
                        "activeEnemies",
                        "activeMedals",
                        "ballTarget",
                        "shotClockRunning",
                        "flashText",
                        "goalDistanceLabel",
                        "roundLabel",
                        "roundLabelColor",
                        "scoreLabels",
                        "medalLabels",
                        "matchStatus",
                        "clockCaption",
                        "panels",
                        "interactable"})
    EXPECT_NE(state.find(std::string("\"") + f + "\":"), std::string::npos) << f;
  EXPECT_NE(state.find(R"("mode":"Start")"), std::string::npos);
  EXPECT_NE(state.find(R"("difficulty":"MEDIUM")"), std::string::npos);
}

TEST(ScriptRunner, PreferencesBeforeTheFirstFrameAreAnEarlierSession) {
  // No frame runs here, yet the values must already be in place: 12 gold appears as a number in
  // the state and as text on its label, and the stored country 2 reads as Aus.
  const Result r =
      run("pref gold 12\npref PlayerCountry 2\nexpect gold == 12\n"
          "expect playerCountry == \"Aus\"\nexpect medalLabels.gold == \"12\"\n");
  EXPECT_EQ(r.status, kExitOk) << r.err << r.out;
}

// Counts flushes, to show that each command's lines leave at once (a live pipe sees them).
class CountingBuf : public std::stringbuf {
 public:
  int syncs = 0;
  // Flushing a stream ends up in this call on its buffer, so counting here counts the flushes. The
  // base result is passed on, since a failure code would mark the stream as bad.
  int sync() override {
    ++syncs;
    return std::stringbuf::sync();
  }
};

TEST(ScriptRunner, FlushesAfterEveryCommand) {
  CountingBuf buf;
  std::ostream out(&buf);
  std::ostringstream err;
  SessionOptions options;
  options.eventLog = &out;
  ASSERT_EQ(runScriptText("frames 1\nframes 1\nprint\nmark\n", options, err), kExitOk);
  // Four commands need at least four flushes; further ones, such as at the start or the end of the
  // run, are allowed.
  EXPECT_GE(buf.syncs, 4);
}

TEST(ScriptRunner, ARecordingReplaysTheSameRun) {
  const std::string rec = tempPath("rec.dfs");
  SessionOptions options;
  options.seed = 11;
  options.recordPath = rec;
  // Mixes the kinds of input a recording has to carry: preferences and ads before and after the
  // first frame, a changed screen, taps, swipes, a drag and single pointer events. The last wait
  // lets their effects play out in the log.
  const char* script =
      "pref gold 30\n"
      "ads rewarded ready\n"
      "frames 2\n"
      "screen 900 1400 0 0 30 50\n"
      "tap FrontLevelManager.handlePlayButtonPressed\n"
      "tap TournamentManager.startTournament(0)\n"
      "tap MatchStartPanel.startMatch\n"
      "until mode == \"Run\" within 10\n"
      "swipe left\nwait 0.7\nswipe right\nswipe right\n"
      "drag 100 100 300 200 4\n"
      "press 10 10\nmove 20 20\nrelease 20 20\n"
      "ads outcome skipped\n"
      "pref silver 4\n"
      "wait 6\n";
  const Result original = run(script, options);
  ASSERT_EQ(original.status, kExitOk) << original.err;

  // Read only after the run has returned, when the recording is complete.
  std::ifstream in(rec);
  std::stringstream recorded;
  recorded << in.rdbuf();
  const std::string text = recorded.str();
  // When the recording holds seed 11, equal positions mean that the preference and the ad line
  // follow it directly, in the order the script gave them.
  EXPECT_EQ(text.find("seed 11\npref gold 30\nads rewarded ready\n"), text.find("seed 11")) << text;
  EXPECT_NE(text.find("ads outcome skipped\n"), std::string::npos);
  EXPECT_NE(text.find("\nscreen 900 1400 0 0 30 50\n"), std::string::npos)
      << "the buttons sit elsewhere on that screen";
  EXPECT_EQ(text.find("tap "), std::string::npos);  // only raw pointer events

  // The replay starts from the recorded seed whatever the command line says; run it twice.
  SessionOptions other;
  other.seed = 99;
  const Result replay = run(text, other);
  const Result again = run(text, other);
  ASSERT_EQ(replay.status, kExitOk) << replay.err;
  // The whole logs are compared, with the frame number and time of every event, so input replayed
  // even one frame late fails if it shifts an event.
  EXPECT_EQ(replay.out, original.out);
  // The second replay runs in the same process, so it would differ if a run left state behind that
  // the next one picks up.
  EXPECT_EQ(again.out, original.out);
  std::remove(rec.c_str());
}

TEST(ScriptRunner, UnreadableInputIsAScriptError) {
  std::ostringstream err;
  EXPECT_EQ(runScriptFile(tempPath("does_not_exist.dfs"), {}, err), kExitScriptError);
  EXPECT_NE(err.str().find("cannot read the script"), std::string::npos);
  std::ostringstream err2;
  // A folder exists and can be opened, so it needs a message of its own, apart from the one for a
  // missing file.
  EXPECT_EQ(runScriptFile(std::filesystem::temp_directory_path().string(), {}, err2),
            kExitScriptError);
  EXPECT_NE(err2.str().find("is a folder"), std::string::npos);

  SessionOptions badRecord;
  // The parent folders do not exist, so the recording cannot be created. That alone makes the run
  // an error, although the script itself is good.
  badRecord.recordPath = tempPath("no/such/folder/rec.dfs");
  const Result r = run("print\n", badRecord);
  EXPECT_EQ(r.status, kExitScriptError);
  EXPECT_NE(r.err.find("cannot write the recording"), std::string::npos);
}

// Standard input is `fd` for one run of the script "-".
int runOnStandardInput(int fd, std::ostream& err) {
  // Keeps a second handle on the real standard input, because the next call makes descriptor 0
  // refer to the given file. Without putting it back, later code in this process would go on
  // reading the device or the folder.
  const int saved = ::dup(0);
  ::dup2(fd, 0);
  const int status = runScriptFile("-", {}, err);
  ::dup2(saved, 0);
  ::close(saved);
  return status;
}

TEST(ScriptRunner, DevicesAndStandardInputAreReadThroughTheSameLimit) {
  // Each used to be read until memory ran out, or (a folder) as an empty script.
  const int zero = ::open("/dev/zero", O_RDONLY);
  // Opening a folder for reading succeeds on POSIX systems; it is reading from it that fails.
  const int folder = ::open(std::filesystem::temp_directory_path().c_str(), O_RDONLY);
  ASSERT_GE(zero, 0);
  ASSERT_GE(folder, 0);
  struct Case {
    int standardInput;  // -1: the path is given
    const char* path;
    const char* says;
  };
  // The zero device never ends, so only the size limit can stop the reading. Both ways in, by path
  // and by standard input, must reach that limit, and the message names the source that was given.
  const Case cases[] = {
      {-1, "/dev/zero", "the script /dev/zero is larger than 64 MB"},
      {zero, "-", "standard input is larger than 64 MB"},
      {folder, "-", "standard input is a folder"},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    const int status = c.standardInput < 0 ? runScriptFile(c.path, {}, err)
                                           : runOnStandardInput(c.standardInput, err);
    EXPECT_EQ(status, kExitScriptError) << c.says;
    // Compared whole: one line with the program's name in front and no script line number, since
    // no line was ever parsed.
    EXPECT_EQ(err.str(), std::string("dragflick: ") + c.says + "\n");
  }
  ::close(zero);
  ::close(folder);
}

// A disk that is full from the first byte.
struct FullDisk : std::streambuf {
  // The buffer has no space of its own, so the first character written already arrives here.
  // Returning end of file makes the stream go bad, and errno carries the reason.
  int overflow(int) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
};

TEST(ScriptRunner, OutputThatCannotBeWrittenIsAnErrorNotSuccess) {
  FullDisk full;
  std::ostream log(&full);
  SessionOptions o;
  o.eventLog = &log;
  std::ostringstream err;
  // Every command in the script is good, so the status comes from the log alone.
  EXPECT_EQ(runScriptText("frames 2\nprint\nframes 2\n", o, err), kExitScriptError);
  EXPECT_EQ(err.str().rfind("dragflick: cannot write the event log: ", 0), 0u) << err.str();
  // The first newline is also the last character, so the failure is reported once and not again
  // for each command.
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << "one line";

  // This device can be opened, but every write to it fails for lack of space, so the error appears
  // while writing, unlike the missing folder above. Where it is absent the test ends here, after
  // the event log has been checked.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  SessionOptions record;
  record.recordPath = "/dev/full";
  // The press gives the recorder pointer input to write between the frames.
  const Result r = run("frames 2\npress 100 100\nframes 2\n", record);
  EXPECT_EQ(r.status, kExitScriptError);
  EXPECT_EQ(r.err, "dragflick: cannot write the recording /dev/full: No space left on device\n");
}

}  // namespace
}  // namespace session
