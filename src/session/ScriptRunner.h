#pragma once
// Runs a parsed script against a game session: the event log on the options' `eventLog`
// (nowhere when it is null), one JSON object a line, flushed after every command; script
// errors as "line N: message" on `err`. Exit status: 0 every expectation held, 1 one failed
// (the run stops there), 2 a script error.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "session/Script.h"
#include "session/Session.h"

namespace session {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitScriptError = 2;

// A window that shows a script as it runs: it sees every frame (FrameObserver), saves
// `screenshot PATH`, and may be closed by the person watching.
class ScriptDisplay : public FrameObserver {
 public:
  // Saves the current frame as a PNG; false with the reason when it cannot.
  virtual bool screenshot(const std::string& path, std::string& error) = 0;
  // True once the window was closed: the script stops after the current command.
  virtual bool closed() const { return false; }
  // True when the window shows its own demo ads: `ads` commands then have nothing to set.
  virtual bool showsDemoAds() const { return false; }
  // After the last command, before the game is torn down; returns the exit status.
  virtual int finished(Session& /*session*/, int status) { return status; }
};

// Looked at after every frame of a run (the headless runner's invariants): the first breach
// stops the script there, as a failed expectation (exit 1) that names the frame.
class FrameCheck {
 public:
  virtual ~FrameCheck() = default;
  // Null while everything holds, else what broke.
  virtual const std::string* check(Session& session) = 0;
};

// `display` null = headless: nothing is drawn. `check` null = no check.
int runScript(const ParsedScript& script, const SessionOptions& options, std::ostream& err,
              ScriptDisplay* display = nullptr, FrameCheck* check = nullptr);
// Parses `text` first: a malformed script runs nothing.
int runScriptText(std::string_view text, const SessionOptions& options, std::ostream& err,
                  ScriptDisplay* display = nullptr, FrameCheck* check = nullptr);
// Reads the script from `path`, or from standard input when it is "-".
int runScriptFile(const std::string& path, const SessionOptions& options, std::ostream& err,
                  ScriptDisplay* display = nullptr, FrameCheck* check = nullptr);

}  // namespace session
