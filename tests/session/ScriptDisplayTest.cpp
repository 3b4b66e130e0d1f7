// The hook through which the window shows a script: it sees the screen being built and
// every frame, takes each `screenshot` at its line, can stop the script when the window is
// closed, and has the last word on the exit status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "session/ScriptRunner.h"

namespace session {
namespace {

// Stands in for the window. It counts frames and notes what the runner tells it, while closeAfter,
// overrideOk, demoAds and the path bad.png choose how it answers.
class FakeDisplay : public ScriptDisplay {
 public:
  void screenBuilt(Session& s) override { built = s.screen().canvas != nullptr; }
  void frameDone(Session& d) override {
    ++frames;
    lastFrame = d.engine().frame();
    // A closeAfter of 0 never closes. Otherwise the flag goes up during a frame, so the runner
    // meets it in the middle of a command.
    if (closeAfter > 0 && frames >= closeAfter) isClosed = true;
  }
  bool screenshot(const std::string& path, std::string& error) override {
    // The frame count goes into the entry, so one comparison checks both the order of the shots
    // and the moment each was taken.
    shots.push_back(path + "@" + std::to_string(frames));
    if (path == "bad.png") error = "cannot write the screenshot bad.png";
    return path != "bad.png";
  }
  bool closed() const override { return isClosed; }
  bool showsDemoAds() const override { return demoAds; }
  int finished(Session& d, int status) override {
    finishedWith = status;
    finishedBuilt = d.built();
    // Only a success can be replaced; a failure is handed back as it came.
    return status == kExitOk ? overrideOk : status;
  }

  bool built = false, isClosed = false, finishedBuilt = false, demoAds = false;
  int frames = 0, closeAfter = 0, finishedWith = -1, overrideOk = kExitOk;
  std::uint64_t lastFrame = 0;
  std::vector<std::string> shots;
};

// Runs a script with the display attached and the event log captured, so nothing reaches the
// test's own output. The error text is copied out only when asked for.
int run(const std::string& script, FakeDisplay& display, std::string* err = nullptr) {
  std::ostringstream out, errors;
  SessionOptions options;
  options.eventLog = &out;
  const int status = runScriptText(script, options, errors, &display);
  if (err) *err = errors.str();
  return status;
}

TEST(ScriptDisplay, SeesEveryFrameAndTakesScreenshotsInOrder) {
  FakeDisplay d;
  EXPECT_EQ(run("frames 3\nscreenshot a.png\nwait 0.1\nscreenshot b.png\n", d), kExitOk);
  EXPECT_TRUE(d.built);
  // 3 frames, then 0.1 s at 60 frames a second, which is 6 more: 9 in all, and the second shot
  // carries that number.
  EXPECT_EQ(d.frames, 9);
  EXPECT_EQ(d.lastFrame, 9u);
  EXPECT_EQ(d.shots, (std::vector<std::string>{"a.png@3", "b.png@9"}));
  EXPECT_EQ(d.finishedWith, kExitOk);
  EXPECT_TRUE(d.finishedBuilt);
}

TEST(ScriptDisplay, AFailedScreenshotIsAScriptErrorAtItsLine) {
  FakeDisplay d;
  std::string err;
  EXPECT_EQ(run("frames 1\nscreenshot bad.png\nframes 5\n", d, &err), kExitScriptError);
  EXPECT_NE(err.find("line 2: cannot write the screenshot bad.png"), std::string::npos) << err;
  EXPECT_EQ(d.frames, 1);  // the script stopped there
  EXPECT_EQ(d.finishedWith, kExitScriptError);
}

TEST(ScriptDisplay, ClosingTheWindowStopsTheScriptAsAFailure) {
  FakeDisplay d;
  d.closeAfter = 2;
  std::string err;
  EXPECT_EQ(run("frames 5\nframes 5\nscreenshot never.png\n", d, &err), kExitFailed);
  EXPECT_EQ(d.frames, 5);  // the command that was running ends; the next one never starts
  EXPECT_TRUE(d.shots.empty());
  EXPECT_NE(err.find("line 1: the window was closed"), std::string::npos) << err;
}

TEST(ScriptDisplay, FinishedMayChangeTheExitStatus) {
  FakeDisplay d;
  d.overrideOk = kExitScriptError;  // e.g. --screenshot could not be written
  EXPECT_EQ(run("frames 1\n", d), kExitScriptError);
  FakeDisplay failed;
  // The mode is still Start after one frame, so the expectation fails, and finished must receive
  // that failure rather than a success.
  EXPECT_EQ(run("frames 1\nexpect mode == \"Run\"\n", failed), kExitFailed);
  EXPECT_EQ(failed.finishedWith, kExitFailed);
}

TEST(ScriptDisplay, AWindowWithItsDemoAdsRefusesTheAdCommands) {
  FakeDisplay d;
  d.demoAds = true;
  std::string err;
  EXPECT_EQ(run("ads rewarded ready\n", d, &err), kExitScriptError);
  EXPECT_NE(err.find("line 1: this window shows its demo ads"), std::string::npos) << err;
}

// With no display passed, a screenshot line is no error: the run succeeds and the log says why
// there is no picture.
TEST(ScriptDisplay, HeadlessRunsStillOnlyLogTheScreenshot) {
  std::ostringstream out, err;
  SessionOptions options;
  options.eventLog = &out;
  EXPECT_EQ(runScriptText("frames 1\nscreenshot x.png\n", options, err), kExitOk);
  EXPECT_NE(out.str().find("not taken: a headless run draws nothing"), std::string::npos);
}

}  // namespace
}  // namespace session
