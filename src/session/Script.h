#pragma once
// The headless script language: one command a line, `#` starts a comment. Parsing is a pure
// function from text to commands (or the first error with its line), kept apart from running
// them so that bad scripts can be tested and fuzzed on their own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Services.h"
#include "platform/Ui.h"
#include "session/Json.h"

namespace session {

// Longest a single command may run, in frames (about 46 hours of play): keeps every count
// far inside the integer range and a typo like `wait 1e12` from running for ever.
inline constexpr std::uint64_t kMaxFrames = 10'000'000;
inline constexpr int kMaxDragMoves = 10'000;
inline constexpr float kDefaultWithinSeconds = 120;
// `daily` without a country: the player's own, from the preferences.
inline constexpr std::uint64_t kNoCountry = 99;

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
const char* toString(Op op);

struct Condition {
  std::string field;  // a dump field, or a dotted path such as panels.frontMenu
  Op op = Op::Eq;
  Json value;                // a number, true/false or a string
  std::string text() const;  // as written: field op value
};

enum class AdSlot { Rewarded, Skippable, Interstitial };

struct Command {
  enum class Kind {
    Seed,
    Frames,  // `frames N` and `wait S`
    Until,
    Press,
    Move,
    Release,
    Cancel,
    Drag,  // `drag` and `swipe`
    Tap,
    Pref,
    AdsReady,
    AdsOutcome,
    AdsHold,  // `ads outcome held`
    AdsEnd,
    Mark,
    Expect,
    ExpectSeen,
    ExpectUnseen,
    ExpectTappable,
    ExpectUntappable,
    Print,
    Screenshot,
    Screen,  // `screen W H [LEFT RIGHT BOTTOM TOP]`: x0, y0 and safe
    Daily,   // `daily DATE [COUNTRY]`: prefValue the date as yyyymmdd, count the country
    Link,    // `link`: the challenge link of the match just ended
  };
  Kind kind = Kind::Mark;
  int line = 0;
  std::uint64_t count = 0;  // seed value; frames to run; `until` frame budget
  Condition condition;      // until, expect
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int moves = 6;      // drag
  std::string text;   // tap/tappable label, pref key, event type, screenshot path, swipe name
  std::string value;  // expect seen/unseen value
  int prefValue = 0;
  AdSlot slot = AdSlot::Rewarded;
  bool ready = false;
  platform::VideoResult outcome = platform::VideoResult::Finished;
  platform::Insets safe;
};

struct ScriptError {
  int line = 0;
  std::string message;
  std::string text() const { return "line " + std::to_string(line) + ": " + message; }
};

struct ParsedScript {
  std::vector<Command> commands;
  std::optional<ScriptError> error;  // the first error; commands are then incomplete
  bool ok() const { return !error; }
};

ParsedScript parseScript(std::string_view text);

// Script lines the recorder writes, in the form parseScript reads back exactly.
std::string formatCoordinate(float v);
std::string quoteIfNeeded(std::string_view word);

}  // namespace session
