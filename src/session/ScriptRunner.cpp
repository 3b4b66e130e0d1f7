/*
 * Reads a script from a file or standard input, has it parsed, and carries out its commands in
 * order on one game session, ending in an exit status. The first command whose outcome is not
 * Continue ends the run. Commands that need the game build it on first use, so settings that shape
 * the start have to come earlier in the script. Frames advance through one method that also asks
 * the frame check, and conditions are answered from a fresh dump of the state.
 */
#include "session/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/PreferenceKeys.h"
#include "session/Challenges.h"
#include "session/EventLog.h"
#include "session/Recorder.h"
#include "session/StateDump.h"

namespace session {

namespace {

// Scripts far larger than any flow are refused rather than read into memory.
constexpr std::uintmax_t kMaxScriptBytes = 64u << 20;

// Failed means an expectation or invariant did not hold (exit status 1); ScriptError means the
// command could not be carried out as written (2). Both stop the run.
enum class Outcome { Continue, Failed, ScriptError };

// `path` into the dump: a top-level field, or dotted steps through objects (whose keys may
// themselves hold dots, like button bindings) and lists (by index).
const Json* resolve(const Json& node, std::string_view path) {
  // The whole remaining path is tried as a key before it is split, which is how a key with dots in
  // it is found. Such a key matches only at the end of a path: `a.b.c` is tried whole, then `b.c`
  // inside `a`, then `c` inside `b`.
  if (node.kind() == Json::Kind::Object) {
    if (const Json* j = node.find(path)) return j;
  }
  const std::size_t dot = path.find('.');
  const std::string_view head = path.substr(0, dot);
  // Without a dot, `dot + 1` would wrap round to 0 and hand back the whole path as the tail, so
  // that case gets an empty one.
  const std::string_view tail = dot == std::string_view::npos ? "" : path.substr(dot + 1);
  const Json* child = nullptr;
  if (node.kind() == Json::Kind::Object) {
    if (dot == std::string_view::npos) return nullptr;
    child = node.find(head);
  } else if (node.kind() == Json::Kind::Array) {
    std::size_t i = 0;
    // Six digits at most keep the index under a million, so the sum below cannot overflow. For
    // `12` the loop goes 1, then 1 * 10 + 2 = 12.
    if (head.empty() || head.size() > 6) return nullptr;
    for (char c : head) {
      if (c < '0' || c > '9') return nullptr;
      i = i * 10 + std::size_t(c - '0');
    }
    if (i >= node.items().size()) return nullptr;
    child = &node.items()[i];
    if (dot == std::string_view::npos) return child;
  }
  return child ? resolve(*child, tail) : nullptr;
}

// Equality allows a margin of one millionth of the larger magnitude, with 1e-6 as the least, so
// small rounding differences do not count. Ne is its exact opposite, but the ordering operators
// have no margin: 0.9999999 against 1 satisfies both Eq and Lt, and fails Ge.
bool holds(double a, Op op, double b) {
  switch (op) {
    case Op::Eq:
      return std::fabs(a - b) <= 1e-6 * std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
    case Op::Ne:
      return !holds(a, Op::Eq, b);
    case Op::Lt:
      return a < b;
    case Op::Le:
      return a <= b;
    case Op::Gt:
      return a > b;
    case Op::Ge:
      return a >= b;
  }
  return false;
}

// The log the runner needs whether or not anyone reads it (`expect seen` asks it).
SessionOptions withLog(SessionOptions options, std::ostream& nowhere) {
  if (!options.eventLog) options.eventLog = &nowhere;
  return options;
}

class Runner {
 public:
  // The session gets a log in either case, the caller's or `nowhere_`, which is what makes
  // dereferencing `session_.log()` valid. `logged_` is taken from the options before that
  // substitution, since afterwards the two cases look alike.
  Runner(const SessionOptions& options, std::ostream& err, ScriptDisplay* display,
         FrameCheck* check)
      : nowhere_(nullptr),
        logged_(options.eventLog != nullptr),
        session_(withLog(options, nowhere_)),
        log_(*session_.log()),
        dump_(session_),
        display_(display),
        check_(check),
        err_(err) {
    session_.setObserver(display);
  }

  int run(const std::vector<Command>& commands) {
    if (!session_.error().empty()) {
      err_ << "dragflick: " << session_.error() << '\n';
      return kExitScriptError;
    }
    int status = kExitOk;
    for (const Command& c : commands) {
      const Outcome o = execute(c);
      // Checked before the outcome, so a failed write outranks an expectation that failed in the
      // same command.
      if (!outputWritten()) {
        status = kExitScriptError;
        break;
      }
      if (o == Outcome::Failed) status = kExitFailed;
      if (o == Outcome::ScriptError) status = kExitScriptError;
      if (o != Outcome::Continue) break;
      // Reached only after a command that went well, so a failure keeps its own status. A window
      // closed during the last command also counts as stopped early.
      if (display_ && display_->closed()) {
        err_ << "line " << c.line << ": the window was closed; the script stopped there\n";
        status = kExitFailed;
        break;
      }
    }
    // The recording is closed before the display has its say on the status. The final check then
    // catches output that failed this late, and its status replaces whatever the display returned.
    recorder().close();
    if (display_) status = display_->finished(session_, status);
    return outputWritten() ? status : kExitScriptError;
  }

 private:
  platform::Engine& engine() { return session_.engine(); }
  Recorder& recorder() { return session_.recorder(); }

  // The game starts on the first command that needs it; seeds, preferences and ad settings
  // given before apply to the whole run.
  void ensureBuilt() { session_.build(); }

  // One frame, then the check; false once something broke.
  bool step() {
    session_.step();
    // The check sees the state the frame left behind and is not asked again after the first
    // breach. `breach_` is kept, so further calls would return false too.
    if (check_ && breach_.empty()) {
      if (const std::string* what = check_->check(session_)) {
        char when[96];
        std::snprintf(when, sizeof when, "after frame %llu (game time %.3f s): ",
                      static_cast<unsigned long long>(engine().frame()),
                      double(engine().clock().time()));
        breach_ = when + *what;
      }
    }
    return breach_.empty();
  }
  Outcome breached(const Command& c) {
    return failed(c, "every invariant to hold", Json::string(breach_));
  }

  // Flushes the event log and the recording; false, said once, when either could not be
  // written: output cut short is never reported as success.
  bool outputWritten() {
    if (outputFailed_) return false;
    std::string why;
    // The flush stands first in the test so that it happens in both cases; its result counts only
    // when the caller gave a log.
    if (!log_.flush() && logged_)
      why = std::string("cannot write the event log: ") +
            (errno ? std::strerror(errno) : "the write failed");
    recorder().flush();
    if (why.empty()) why = recorder().error();
    if (why.empty()) return true;
    outputFailed_ = true;
    err_ << "dragflick: " << why << '\n';
    return false;
  }

  Outcome scriptError(const Command& c, const std::string& message) {
    err_ << "line " << c.line << ": " << message << '\n';
    return Outcome::ScriptError;
  }

  Outcome failed(const Command& c, const std::string& expected, Json found) {
    Json fields = Json::object();
    fields.set("line", Json::number(c.line));
    fields.set("expected", Json::string(expected));
    // Taken before `found` is moved into the fields, after which its value is gone. Strings go to
    // `err` bare, other kinds as JSON.
    const std::string foundText =
        found.kind() == Json::Kind::String ? found.asString() : found.dump();
    fields.set("found", std::move(found));
    log_.write("expect", fields);
    err_ << "line " << c.line << ": expected " << expected << ", found " << foundText << '\n';
    return Outcome::Failed;
  }

  // Error is kept apart from False so that a misspelt field ends the run at once with status 2,
  // where `until` would otherwise wait out its whole budget.
  enum class Truth { False, True, Error };
  Truth evaluate(const Condition& cond, Json& found, std::string& error) {
    ensureBuilt();
    const Json state = dump_.dump();
    const Json* actual = resolve(state, cond.field);
    if (!actual) {
      error = "the state has no field '" + cond.field + "'";
      return Truth::Error;
    }
    found = *actual;
    const Json& want = cond.value;
    // Kinds are not converted: a number compared with the string "3" is a script error, not a
    // false condition.
    if (actual->kind() != want.kind()) {
      error = "'" + cond.field + "' holds " + kindName(actual->kind()) + ", compared with " +
              kindName(want.kind());
      return Truth::Error;
    }
    bool result = false;
    switch (want.kind()) {
      case Json::Kind::Number:
        result = holds(actual->asNumber(), cond.op, want.asNumber());
        break;
      case Json::Kind::Bool:
        // Whether the values are equal is compared with whether equality was asked for: equal
        // values under Ne give true == false, so false. Operators other than Eq all act as Ne here
        // and for strings below.
        result = (actual->asBool() == want.asBool()) == (cond.op == Op::Eq);
        break;
      case Json::Kind::String:
        result = (actual->asString() == want.asString()) == (cond.op == Op::Eq);
        break;
      default:
        error = "cannot compare " + cond.field;
        return Truth::Error;
    }
    return result ? Truth::True : Truth::False;
  }

  // Gives the press, each move and the release a frame of its own, so a drag takes `moves` + 2
  // frames, 8 with the default of 6. It returns false as soon as a frame breaks the check, even in
  // the middle of the gesture.
  bool drag(float x0, float y0, float x1, float y1, int moves) {
    ensureBuilt();
    session_.pointer({platform::PointerEvent::Press, {x0, y0}});
    if (!step()) return false;
    for (int i = 1; i <= moves; ++i) {
      // Runs from 1/moves up to 1: from x 100 to 400 in 6 moves the pointer visits 150, 200 and so
      // on up to 400, and the release repeats the end point.
      const float t = float(i) / float(moves);
      session_.pointer({platform::PointerEvent::Move, {x0 + (x1 - x0) * t, y0 + (y1 - y0) * t}});
      if (!step()) return false;
    }
    session_.pointer({platform::PointerEvent::Release, {x1, y1}});
    return step();
  }

  static const char* slotName(AdSlot s) {
    switch (s) {
      case AdSlot::Rewarded:
        return "rewarded";
      case AdSlot::Skippable:
        return "skippable";
      case AdSlot::Interstitial:
        return "interstitial";
    }
    return "";
  }

  // The local ad network's controls, recorded as given.
  Outcome ads(const Command& c) {
    using K = Command::Kind;
    if (display_ && display_->showsDemoAds())
      return scriptError(c, "this window shows its demo ads: there is no ad network to set");
    platform::LocalAdNetwork& ads = engine().localAds();
    std::string line = "ads ";
    switch (c.kind) {
      case K::AdsReady:
        (c.slot == AdSlot::Rewarded    ? ads.rewardedReady
         : c.slot == AdSlot::Skippable ? ads.skippableReady
                                       : ads.interstitialReady) = c.ready;
        line += slotName(c.slot);
        line += c.ready ? " ready" : " none";
        break;
      case K::AdsOutcome:
        ads.nextOutcome = c.outcome;
        line += "outcome ";
        line += platform::toString(c.outcome);
        break;
      case K::AdsHold:
        ads.held = true;
        line += "outcome held";
        break;
      default:
        // Only AdsEnd reaches this branch, as `execute` sends just the four ad kinds here. With no
        // ad to end, the return skips the recording below, so a refused command leaves no line in
        // it.
        if (!ads.end(c.outcome)) return scriptError(c, "ads end: no ad is on screen");
        line += "end ";
        line += platform::toString(c.outcome);
        break;
    }
    recorder().command(line);
    return Outcome::Continue;
  }

  Outcome execute(const Command& c) {
    using K = Command::Kind;
    switch (c.kind) {
      case K::Seed:
        // Session::build hands the seed to the recorder, so a later reseed would leave the
        // recording with another seed than the game's.
        if (session_.built())
          return scriptError(c,
                             "seed must come before the first frame and before any command "
                             "that looks at the game");
        engine().random().reseed(c.count);
        return Outcome::Continue;
      case K::Frames:
        ensureBuilt();
        for (std::uint64_t i = 0; i < c.count; ++i)
          if (!step()) return breached(c);
        return Outcome::Continue;
      case K::Until: {
        Json found;
        std::string error;
        // The condition is looked at before each frame and once more after the last. One that
        // already holds costs no frame, and a budget of 2 means up to three looks and two frames.
        for (std::uint64_t frame = 0;; ++frame) {
          const Truth t = evaluate(c.condition, found, error);
          if (t == Truth::Error) return scriptError(c, error);
          if (t == Truth::True) return Outcome::Continue;
          if (frame == c.count) break;
          if (!step()) return breached(c);
        }
        char within[32];
        std::snprintf(within, sizeof within, "%g", double(c.count) / 60.0);
        return failed(c, c.condition.text() + " within " + within + " s", std::move(found));
      }
      case K::Press:
      case K::Move:
      case K::Release:
      case K::Cancel: {
        ensureBuilt();
        const auto kind = c.kind == K::Press     ? platform::PointerEvent::Press
                          : c.kind == K::Move    ? platform::PointerEvent::Move
                          : c.kind == K::Release ? platform::PointerEvent::Release
                                                 : platform::PointerEvent::Cancel;
        // The event is only queued here; no frame runs until a later command asks for one.
        session_.pointer({kind, {c.x0, c.y0}});
        return Outcome::Continue;
      }
      case K::Drag:
        return drag(c.x0, c.y0, c.x1, c.y1, c.moves) ? Outcome::Continue : breached(c);
      case K::Tap: {
        ensureBuilt();
        const StateDump::TapTarget t = dump_.tapTarget(c.text);
        if (!t.button) return failed(c, "tappable " + c.text, Json::string(t.reason));
        // A finger taps what it sees: a panel still fading in is waited for.
        while (!platform::UiSystem::armed(*t.button))
          if (!step()) return breached(c);
        session_.pointer({platform::PointerEvent::Press, t.at});
        session_.pointer({platform::PointerEvent::Release, t.at});
        return step() ? Outcome::Continue : breached(c);
      }
      case K::Pref:
        engine().prefs().setInt(c.text, c.prefValue);
        if (session_.built()) recorder().pref(c.text, c.prefValue);  // else in the starting state
        return Outcome::Continue;
      case K::AdsReady:
      case K::AdsOutcome:
      case K::AdsHold:
      case K::AdsEnd:
        return ads(c);
      case K::Mark:
        log_.mark();
        return Outcome::Continue;
      case K::Expect: {
        Json found;
        std::string error;
        const Truth t = evaluate(c.condition, found, error);
        if (t == Truth::Error) return scriptError(c, error);
        if (t == Truth::False) return failed(c, c.condition.text(), std::move(found));
        return Outcome::Continue;
      }
      case K::ExpectSeen:
      case K::ExpectUnseen: {
        const bool want = c.kind == K::ExpectSeen;
        if (log_.seen(c.text, c.value) == want) return Outcome::Continue;
        const std::string what = c.text + " \"" + c.value + "\"";
        return failed(
            c, (want ? "seen " : "unseen ") + what,
            Json::string(want ? "not seen since the last mark" : "seen since the last mark"));
      }
      case K::ExpectTappable:
      case K::ExpectUntappable: {
        ensureBuilt();
        const bool want = c.kind == K::ExpectTappable;
        const StateDump::TapTarget t = dump_.tapTarget(c.text);
        if ((t.button != nullptr) == want) return Outcome::Continue;
        return failed(c, (want ? "tappable " : "untappable ") + c.text,
                      Json::string(want ? t.reason : "it is tappable"));
      }
      case K::Print:
        ensureBuilt();
        log_.write("state", dump_.dump());
        return Outcome::Continue;
      case K::Screen:
        session_.setScreen({c.x0, c.y0}, c.safe);
        return Outcome::Continue;
      case K::Daily: {
        if (session_.built())
          return scriptError(c, "daily must come before the first frame: it starts the session");
        const int country = c.count == kNoCountry
                                ? engine().prefs().getInt(PreferenceKeys::playerCountry, 0)
                                : int(c.count);
        std::string error;
        if (!startDaily(session_, c.prefValue, country, error))
          return scriptError(c, "the daily challenge did not start: " + error);
        dailyDate_ = c.prefValue;
        return Outcome::Continue;
      }
      case K::Link: {
        std::string error;
        const std::string link = linkOfMatch(session_, dailyDate_, kChallengeSite, error);
        if (link.empty()) return scriptError(c, "link: " + error);
        Json fields = Json::object();
        fields.set("link", Json::string(link));
        fields.set("length", Json::number(double(link.size())));
        log_.write("challenge", fields);
        return Outcome::Continue;
      }
      case K::Screenshot: {
        if (!display_) {
          engine().log().info("screenshot " + c.text + " not taken: a headless run draws nothing");
          return Outcome::Continue;
        }
        ensureBuilt();
        std::string error;
        if (!display_->screenshot(c.text, error)) return scriptError(c, error);
        return Outcome::Continue;
      }
    }
    return Outcome::Continue;
  }

  // Declaration order matters, as members are built from top to bottom and destroyed in reverse.
  // `nowhere_` has to exist before `session_` and outlive it, because the session's destructor
  // flushes the log. `log_` and `dump_` are bound to a session that must already exist.
  std::ostream nowhere_;
  const bool logged_;  // someone reads the log; the runner's own `nowhere_` always fails
  bool outputFailed_ = false;
  Session session_;
  EventLog& log_;
  StateDump dump_;
  ScriptDisplay* display_;
  FrameCheck* check_;
  std::string breach_;  // what broke, with its frame
  int dailyDate_ = 0;   // the date of `daily`, 0 for another session
  std::ostream& err_;
};

}  // namespace

int runScript(const ParsedScript& script, const SessionOptions& options, std::ostream& err,
              ScriptDisplay* display, FrameCheck* check) {
  if (script.error) {
    err << script.error->text() << '\n';
    return kExitScriptError;
  }
  // A script that asks for a link keeps its recording in memory to make it from.
  SessionOptions o = options;
  // Done only without a record path, because the session prefers memory when both are set and the
  // file would then not be opened.
  for (const Command& c : script.commands)
    if (c.kind == Command::Kind::Link && o.recordPath.empty()) o.recordInMemory = true;
  Runner runner(o, err, display, check);
  return runner.run(script.commands);
}

int runScriptText(std::string_view text, const SessionOptions& options, std::ostream& err,
                  ScriptDisplay* display, FrameCheck* check) {
  return runScript(parseScript(text), options, err, display, check);
}

namespace {

// A script from a file, a device or a pipe, or "-" for standard input, all through the same
// limit; false with a one-line reason.
bool readScript(const std::string& path, std::string& text, std::string& error) {
  const bool standardInput = path == "-";
  const std::string name = standardInput ? "standard input" : "the script " + path;
  int fd = standardInput ? 0 : ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + name + ": " + std::strerror(errno);
    return false;
  }
  // The caller builds `why` before the close, which could otherwise change `errno` first. Standard
  // input is left open, since it was not opened here.
  auto fail = [&](std::string why) {
    if (!standardInput) ::close(fd);
    error = std::move(why);
    return false;
  };
  struct stat st;
  const bool stated = ::fstat(fd, &st) == 0;
  if (stated && S_ISDIR(st.st_mode)) return fail(name + " is a folder");
  // An early answer for ordinary files, before reading. Pipes and devices report no useful size,
  // and a file can grow meanwhile, so the loop counts as well.
  if (stated && S_ISREG(st.st_mode) && std::uintmax_t(st.st_size) > kMaxScriptBytes)
    return fail(name + " is larger than 64 MB");
  text.clear();
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail("cannot read " + name + ": " + std::strerror(errno));
    if (n == 0) break;
    // Tested before appending, so `text` stays within 67,108,864 bytes (64 << 20); exactly that
    // many are still accepted.
    if (text.size() + std::size_t(n) > kMaxScriptBytes) return fail(name + " is larger than 64 MB");
    text.append(chunk, std::size_t(n));
  }
  if (!standardInput) ::close(fd);
  return true;
}

}  // namespace

int runScriptFile(const std::string& path, const SessionOptions& options, std::ostream& err,
                  ScriptDisplay* display, FrameCheck* check) {
  std::string text, error;
  if (!readScript(path, text, error)) {
    err << "dragflick: " << error << '\n';
    return kExitScriptError;
  }
  return runScriptText(text, options, err, display, check);
}

}  // namespace session
