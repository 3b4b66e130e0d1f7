#pragma once
// Runs a parsed script against the game in a headless driver: the event log on `out`, one
// JSON object a line, flushed after every command; script errors as "line N: message" on
// `err`. Exit status: 0 every expectation held, 1 one failed (the run stops there),
// 2 a script error.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "backends/headless/Driver.h"
#include "backends/headless/Script.h"

namespace headless {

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
  // After the last command, before the game is torn down; returns the exit status.
  virtual int finished(Driver& /*driver*/, int status) { return status; }
};

struct HeadlessOptions {
  std::uint64_t seed = 1;
  std::string prefsPath;             // "" = preferences in memory
  std::string recordPath;            // "" = no recording
  ScriptDisplay* display = nullptr;  // nullptr = headless: nothing is drawn
};

int runScript(const ParsedScript& script, const HeadlessOptions& options, std::ostream& out,
              std::ostream& err);
// Parses `text` first: a malformed script runs nothing.
int runScriptText(std::string_view text, const HeadlessOptions& options, std::ostream& out,
                  std::ostream& err);
// Reads the script from `path`, or from standard input when it is "-".
int runScriptFile(const std::string& path, const HeadlessOptions& options, std::ostream& out,
                  std::ostream& err);

}  // namespace headless
