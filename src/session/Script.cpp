/*
 * Turns script text into a list of commands, and writes numbers and words in a form that reads
 * back. parseScript cuts the text into lines, tokenize splits a line into words and quoted
 * strings, and a LineParser made for that line checks them and fills one Command. The first bad
 * line ends the parse with its number and a message. Shorthands are resolved here: `wait` comes
 * out as a Frames command and `swipe` as a Drag, so whoever runs the commands needs no case for
 * them.
 */
#include "session/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "session/ChallengeLink.h"

namespace session {

const char* toString(Op op) {
  switch (op) {
    case Op::Eq:
      return "==";
    case Op::Ne:
      return "!=";
    case Op::Lt:
      return "<";
    case Op::Le:
      return "<=";
    case Op::Gt:
      return ">";
    case Op::Ge:
      return ">=";
  }
  return "";
}

// Reads like the script line it came from, for example `gold >= 3`; dump() puts the quotes back
// around a string value.
std::string Condition::text() const {
  return field + " " + toString(op) + " " + value.dump();
}

// Nine significant digits are enough to tell any two floats apart: 360 prints as 360, and 0.1f as
// 0.100000001. The longest result, with sign and exponent, is 15 characters, well inside the
// buffer.
std::string formatCoordinate(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // round-trips a float
  return buf;
}

// Writes a word so that tokenize returns it as one token. An empty word has to be quoted or it
// would vanish from the line, and a space, `#` or quote would split the word, cut it short or be
// refused. The cast to unsigned char keeps the bytes of non-ASCII letters from counting as control
// characters.
std::string quoteIfNeeded(std::string_view word) {
  bool plain = !word.empty();
  for (char c : word)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '#' || c == '\\') plain = false;
  if (plain) return std::string(word);
  std::string out = "\"";
  for (char c : word) {
    if (c == '"' || c == '\\')
      out += '\\', out += c;
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out + '"';
}

namespace {

// One word of a line. `quoted` is kept because it changes the meaning: bare true is a boolean and
// "true" a string, and a quoted number is not accepted as a number. Only a quoted token can have
// empty text.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words and "quoted strings"; `#` outside quotes ends the line.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token t{"", true};
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d != '\\') {
          t.text += d;
          continue;
        }
        // A backslash as the last character leaves the string unclosed, which is reported below as
        // unterminated.
        if (i >= line.size()) break;
        const char e = line[i++];
        if (e == '"' || e == '\\')
          t.text += e;
        else if (e == 'n')
          t.text += '\n';
        else if (e == 't')
          t.text += '\t';
        else {
          error = std::string("unknown escape \\") + e + " in a quoted string";
          return false;
        }
      }
      if (!closed) {
        error = "unterminated quoted string";
        return false;
      }
      // Refuses `"a"b`, which would otherwise read as two tokens. A comment may follow the closing
      // quote directly.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
        error = "a quoted string must be followed by a space";
        return false;
      }
      out.push_back(std::move(t));
    } else {
      Token t;
      // A `#` ends a word as well, so `frames 10#x` yields the words frames and 10, and the outer
      // loop then stops at the comment.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '#') {
        if (line[i] == '"') {
          error = "a quote inside a word";
          return false;
        }
        t.text += line[i++];
      }
      out.push_back(std::move(t));
    }
  }
  return true;
}

// The number must fill the whole token: `12x`, `-1`, `+1` and anything over 64 bits fail. `out`
// may already have changed on failure (12 for `12x`), so callers must not use it then.
bool parseUnsigned(const Token& t, std::uint64_t& out) {
  if (t.quoted || t.text.empty()) return false;
  const char* b = t.text.data();
  const char* e = b + t.text.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

// As parseUnsigned, but a leading minus is allowed. 2147483648 is one too large for an int and
// fails.
bool parseInt(const Token& t, int& out) {
  if (t.quoted || t.text.empty()) return false;
  const char* b = t.text.data();
  const char* e = b + t.text.size();
  auto [p, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && p == e;
}

bool parseReal(const Token& t, double& out) {
  if (t.quoted || t.text.empty()) return false;
  const char c = t.text[0];
  if (!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) return false;  // no "nan"
  char* end = nullptr;
  out = std::strtod(t.text.c_str(), &end);
  // Forms such as `1e3` pass. The finite test catches what the first-character test lets through:
  // `-inf`, and `1e999`, which overflows to infinity.
  return end == t.text.c_str() + t.text.size() && std::isfinite(out);
}

// Turns the tokens of one line into one Command. parse() picks a method by the first word; that
// method checks the number of arguments, fills cmd_ and ends in done(). On a mistake the helpers
// put the message into the caller's string and return false or nothing, so checks can be chained
// and the first failure is the one reported. It needs at least one token and is meant for a single
// use, since cmd_ keeps what was filled in.
class LineParser {
 public:
  LineParser(int line, std::vector<Token> tokens) : line_(line), t_(std::move(tokens)) {}

  std::optional<Command> parse(std::string& error) {
    error_ = &error;
    cmd_.line = line_;
    const std::string& name = t_[0].text;
    // The names below are compared by text alone, so a quoted command word has to be turned away
    // first.
    if (t_[0].quoted) return fail("a command must not be quoted");
    if (name == "seed") return seed();
    if (name == "wait") return wait();
    if (name == "frames") return frames();
    if (name == "until") return until();
    if (name == "press") return point(Command::Kind::Press);
    if (name == "move") return point(Command::Kind::Move);
    if (name == "release") return point(Command::Kind::Release);
    if (name == "cancel") return point(Command::Kind::Cancel);
    if (name == "drag") return drag();
    if (name == "swipe") return swipe();
    if (name == "tap") return label(Command::Kind::Tap, "tap LABEL");
    if (name == "pref") return pref();
    if (name == "ads") return ads();
    if (name == "mark") return bare(Command::Kind::Mark);
    if (name == "expect") return expect();
    if (name == "print") return bare(Command::Kind::Print);
    if (name == "screenshot") return screenshot();
    if (name == "screen") return screen();
    if (name == "daily") return daily();
    if (name == "link") return bare(Command::Kind::Link);
    return fail("unknown command '" + name + "'");
  }

 private:
  std::optional<Command> fail(std::string message) {
    *error_ = std::move(message);
    return std::nullopt;
  }
  bool arity(std::size_t min, std::size_t max, const char* usage) {
    // The command word does not count. With too many arguments the message names the first surplus
    // one: for `seed 1 2` max is 1, so that is t_[2], the `2`.
    const std::size_t n = t_.size() - 1;
    if (n >= min && n <= max) return true;
    *error_ = n < min ? std::string("usage: ") + usage
                      : "unexpected '" + t_[max + 1].text + "' (usage: " + usage + ")";
    return false;
  }
  std::optional<Command> done(Command::Kind k) {
    cmd_.kind = k;
    return cmd_;
  }
  // Seconds to frames at 60 frames a second.
  bool seconds(const Token& t, std::uint64_t& frames, const char* what) {
    double s = 0;
    if (!parseReal(t, s) || s < 0) {
      *error_ = std::string(what) + " needs a number of seconds >= 0, not '" + t.text + "'";
      return false;
    }
    // Rounded to the nearest frame: 0.5 s is 30 frames, and 0.01 s is 0.6 and becomes 1.
    const double f = std::round(s * 60.0);
    // Compared as a double, because converting a value too large for the integer type would be
    // undefined.
    if (f > double(kMaxFrames)) {
      *error_ = std::string(what) + " " + t.text + " s is longer than a command may run";
      return false;
    }
    frames = static_cast<std::uint64_t>(f);
    return true;
  }
  bool coordinate(const Token& t, float& out) {
    double v = 0;
    // A number can be finite as a double and still be too large for a float, such as 1e39.
    if (!parseReal(t, v) || !std::isfinite(static_cast<float>(v))) {
      *error_ = "'" + t.text + "' is not a screen coordinate";
      return false;
    }
    out = static_cast<float>(v);
    return true;
  }
  // Reads field, comparison and value from three tokens starting at `at`. It does not check that
  // they exist, so callers run arity() first.
  bool condition(std::size_t at) {
    Condition& c = cmd_.condition;
    if (t_[at].quoted) return (*error_ = "a field name must not be quoted"), false;
    c.field = t_[at].text;
    const std::string& op = t_[at + 1].text;
    if (op == "==")
      c.op = Op::Eq;
    else if (op == "!=")
      c.op = Op::Ne;
    else if (op == "<")
      c.op = Op::Lt;
    else if (op == "<=")
      c.op = Op::Le;
    else if (op == ">")
      c.op = Op::Gt;
    else if (op == ">=")
      c.op = Op::Ge;
    else
      return (*error_ = "unknown comparison '" + op + "' (use == != < <= > >=)"), false;
    // Quoting decides the type before the text does: "3" is a string and 3 a number.
    const Token& v = t_[at + 2];
    double d = 0;
    if (v.quoted)
      c.value = Json::string(v.text);
    else if (v.text == "true")
      c.value = Json::boolean(true);
    else if (v.text == "false")
      c.value = Json::boolean(false);
    else if (parseReal(v, d))
      c.value = Json::number(d);
    else
      return (*error_ =
                  "'" + v.text + "' is not a value (a number, true/false or a \"quoted string\")"),
             false;
    // Strings and booleans can only be equal or different, so `name < "b"` is refused here rather
    // than when the script runs.
    if (c.value.kind() != Json::Kind::Number && c.op != Op::Eq && c.op != Op::Ne)
      return (*error_ = std::string("only numbers can be compared with ") + toString(c.op)), false;
    return true;
  }

  std::optional<Command> seed() {
    if (!arity(1, 1, "seed N")) return std::nullopt;
    if (!parseUnsigned(t_[1], cmd_.count))
      return fail("seed needs a whole number >= 0, not '" + t_[1].text + "'");
    return done(Command::Kind::Seed);
  }
  std::optional<Command> wait() {
    if (!arity(1, 1, "wait SECONDS") || !seconds(t_[1], cmd_.count, "wait")) return std::nullopt;
    return done(Command::Kind::Frames);
  }
  std::optional<Command> frames() {
    if (!arity(1, 1, "frames N")) return std::nullopt;
    if (!parseUnsigned(t_[1], cmd_.count))
      return fail("frames needs a whole number >= 0, not '" + t_[1].text + "'");
    if (cmd_.count > kMaxFrames)
      return fail("frames " + t_[1].text + " is more than a command may run");
    return done(Command::Kind::Frames);
  }
  std::optional<Command> until() {
    // Up to five arguments pass here; four of them, a `within` without its seconds, are caught
    // below.
    if (!arity(3, 5, "until FIELD OP VALUE [within SECONDS]") || !condition(1)) return std::nullopt;
    // The limit in frames that holds unless `within` replaces it.
    cmd_.count = static_cast<std::uint64_t>(std::round(kDefaultWithinSeconds * 60));
    // Sizes include the command word, so 5 means one word after the condition.
    if (t_.size() == 5) return fail("usage: until FIELD OP VALUE [within SECONDS]");
    if (t_.size() == 6) {
      if (t_[4].text != "within" || t_[4].quoted)
        return fail("expected 'within', not '" + t_[4].text + "'");
      if (!seconds(t_[5], cmd_.count, "within")) return std::nullopt;
    }
    return done(Command::Kind::Until);
  }
  std::optional<Command> point(Command::Kind k) {
    if (!arity(2, 2, "press|move|release|cancel X Y") || !coordinate(t_[1], cmd_.x0) ||
        !coordinate(t_[2], cmd_.y0))
      return std::nullopt;
    return done(k);
  }
  std::optional<Command> drag() {
    if (!arity(4, 5, "drag X0 Y0 X1 Y1 [MOVES]") || !coordinate(t_[1], cmd_.x0) ||
        !coordinate(t_[2], cmd_.y0) || !coordinate(t_[3], cmd_.x1) || !coordinate(t_[4], cmd_.y1))
      return std::nullopt;
    // Size 6 means that MOVES was given. Without it cmd_.moves keeps the value Command starts
    // with.
    if (t_.size() == 6 &&
        (!parseInt(t_[5], cmd_.moves) || cmd_.moves < 1 || cmd_.moves > kMaxDragMoves))
      return fail("drag needs 1 to " + std::to_string(kMaxDragMoves) + " moves, not '" +
                  t_[5].text + "'");
    return done(Command::Kind::Drag);
  }
  std::optional<Command> swipe() {
    if (!arity(1, 1, "swipe left|right|top|bottom|lefttop|righttop")) return std::nullopt;
    // 120 px from (360, 500); the diagonals at 135 and 45 degrees.
    constexpr float kLength = 120, kDiagonal = 84.852814f;  // 120 / sqrt(2)
    struct Dir {
      const char* name;
      float dx, dy;
    };
    // "top" adds to y, so y grows upwards here. lefttop ends at about (275.15, 584.85), the same
    // 120 px away as a straight swipe.
    static constexpr Dir kDirs[] = {{"left", -kLength, 0},
                                    {"right", kLength, 0},
                                    {"top", 0, kLength},
                                    {"bottom", 0, -kLength},
                                    {"lefttop", -kDiagonal, kDiagonal},
                                    {"righttop", kDiagonal, kDiagonal}};
    for (const Dir& d : kDirs) {
      if (t_[1].text != d.name || t_[1].quoted) continue;
      cmd_.text = d.name;
      // The result is an ordinary drag in six moves; the direction's name is only kept beside it
      // in text.
      cmd_.x0 = 360, cmd_.y0 = 500, cmd_.x1 = 360 + d.dx, cmd_.y1 = 500 + d.dy, cmd_.moves = 6;
      return done(Command::Kind::Drag);
    }
    return fail("unknown swipe '" + t_[1].text + "' (left right top bottom lefttop righttop)");
  }
  std::optional<Command> label(Command::Kind k, const char* usage) {
    if (!arity(1, 1, usage)) return std::nullopt;
    if (t_[1].text.empty()) return fail("empty button label");
    cmd_.text = t_[1].text;
    return done(k);
  }
  std::optional<Command> pref() {
    if (!arity(2, 2, "pref KEY VALUE")) return std::nullopt;
    if (t_[1].text.empty()) return fail("empty preference key");
    cmd_.text = t_[1].text;
    if (!parseInt(t_[2], cmd_.prefValue))
      return fail("a preference value is a whole number (32 bits), not '" + t_[2].text + "'");
    return done(Command::Kind::Pref);
  }
  std::optional<Command> ads() {
    if (!arity(2, 2,
               "ads rewarded|skippable|interstitial ready|none, ads outcome "
               "finished|skipped|failed|held, ads end finished|skipped|failed"))
      return std::nullopt;
    const std::string& what = t_[1].text;
    const std::string& v = t_[2].text;
    // `held` goes only with `outcome`. `ads end held` falls through to the unknown-outcome
    // message, whose list leaves `held` out for `end`.
    if (what == "outcome" && v == "held") return done(Command::Kind::AdsHold);
    if (what == "outcome" || what == "end") {
      if (v == "finished")
        cmd_.outcome = platform::VideoResult::Finished;
      else if (v == "skipped")
        cmd_.outcome = platform::VideoResult::Skipped;
      else if (v == "failed")
        cmd_.outcome = platform::VideoResult::Failed;
      else
        return fail("unknown ad outcome '" + v + "' (finished skipped failed" +
                    (what == "outcome" ? " held)" : ")"));
      // Both forms share the outcome words and differ only in the kind: in Playback, AdsOutcome
      // sets the result of the next ad and AdsEnd ends one with that result.
      return done(what == "outcome" ? Command::Kind::AdsOutcome : Command::Kind::AdsEnd);
    }
    if (what == "rewarded")
      cmd_.slot = AdSlot::Rewarded;
    else if (what == "skippable")
      cmd_.slot = AdSlot::Skippable;
    else if (what == "interstitial")
      cmd_.slot = AdSlot::Interstitial;
    else
      return fail("unknown ad kind '" + what + "' (rewarded skippable interstitial outcome end)");
    if (v == "ready")
      cmd_.ready = true;
    else if (v == "none")
      cmd_.ready = false;
    else
      return fail("expected ready or none, not '" + v + "'");
    return done(Command::Kind::AdsReady);
  }
  std::optional<Command> bare(Command::Kind k) {
    // A command without arguments is its own usage text: `mark x` reports an unexpected 'x' with
    // the usage `mark`.
    if (!arity(0, 0, t_[0].text.c_str())) return std::nullopt;
    return done(k);
  }
  std::optional<Command> expect() {
    // seen, unseen, tappable and untappable are keywords in this place, so fields of those names
    // cannot be compared. When quoted they skip this block, and condition() then refuses them as a
    // field name.
    if (t_.size() >= 2 && !t_[1].quoted) {
      const std::string& w = t_[1].text;
      if (w == "seen" || w == "unseen") {
        if (!arity(3, 3, "expect seen|unseen TYPE \"VALUE\"")) return std::nullopt;
        // Both are taken by text alone, so the quotes around VALUE are needed only when it holds a
        // space or another special character.
        cmd_.text = t_[2].text, cmd_.value = t_[3].text;
        return done(w == "seen" ? Command::Kind::ExpectSeen : Command::Kind::ExpectUnseen);
      }
      if (w == "tappable" || w == "untappable") {
        if (!arity(2, 2, "expect tappable|untappable LABEL")) return std::nullopt;
        if (t_[2].text.empty()) return fail("empty button label");
        cmd_.text = t_[2].text;
        return done(w == "tappable" ? Command::Kind::ExpectTappable
                                    : Command::Kind::ExpectUntappable);
      }
    }
    if (!arity(3, 3, "expect FIELD OP VALUE") || !condition(1)) return std::nullopt;
    return done(Command::Kind::Expect);
  }
  std::optional<Command> screen() {
    static constexpr const char* kUsage = "screen WIDTH HEIGHT [LEFT RIGHT BOTTOM TOP]";
    if (!arity(2, 6, kUsage)) return std::nullopt;
    // arity() lets three to five arguments through, but the four insets come all together or not
    // at all.
    if (t_.size() != 3 && t_.size() != 7) return fail(std::string("usage: ") + kUsage);
    // Where each argument goes, in the order they are typed: argument i lands in at[i - 1]. Width
    // and height use x0 and y0, which Playback passes on as the screen size. Reordering this list
    // would change the command's syntax.
    float* const at[] = {&cmd_.x0,         &cmd_.y0,          &cmd_.safe.left,
                         &cmd_.safe.right, &cmd_.safe.bottom, &cmd_.safe.top};
    for (std::size_t i = 1; i < t_.size(); ++i)
      if (!coordinate(t_[i], *at[i - 1])) return std::nullopt;
    return done(Command::Kind::Screen);
  }
  std::optional<Command> daily() {
    if (!arity(1, 2, "daily YYYY-MM-DD [COUNTRY]")) return std::nullopt;
    // A `daily` command keeps its date in prefValue and its country in count, fields that `pref`
    // and `seed` use for their own numbers.
    if (!parseDate(t_[1].text, cmd_.prefValue))
      return fail("daily needs a date from 2000 on as YYYY-MM-DD, not '" + t_[1].text + "'");
    // Stands for "no country given" and stays unless a third token replaces it.
    cmd_.count = kNoCountry;
    if (t_.size() == 3 && (!parseUnsigned(t_[2], cmd_.count) || cmd_.count >= 8))
      return fail("daily's country is a playable country from 0 to 7, not '" + t_[2].text + "'");
    return done(Command::Kind::Daily);
  }
  std::optional<Command> screenshot() {
    if (!arity(1, 1, "screenshot PATH")) return std::nullopt;
    if (t_[1].text.empty()) return fail("empty screenshot path");
    cmd_.text = t_[1].text;
    return done(Command::Kind::Screenshot);
  }

  int line_;
  std::vector<Token> t_;
  // Filled in step by step; fields that a command does not set keep their defaults.
  Command cmd_;
  // Set at the start of parse(), before any helper can write through it. The string belongs to the
  // caller.
  std::string* error_ = nullptr;
};

}  // namespace

// On an error the commands before the bad line are still in the result, so a caller must look at
// the error before using them, as Playback does.
ParsedScript parseScript(std::string_view text) {
  ParsedScript out;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Blank and comment lines count too, so numbers match what an editor shows and the lines
    // Playback looks up.
    ++lineNo;
    const std::size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    // Must come before the check below, which would refuse the carriage return of a Windows line
    // ending. One in the middle of a line is still an error.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Tab is the one control character allowed. The unsigned comparison lets the bytes of UTF-8
    // text pass.
    for (char c : line)
      if (static_cast<unsigned char>(c) < ' ' && c != '\t') {
        out.error = ScriptError{lineNo, "control character in the line"};
        return out;
      }
    std::string error;
    std::vector<Token> tokens;
    if (!tokenize(line, tokens, error)) {
      out.error = ScriptError{lineNo, error};
      return out;
    }
    // Besides skipping blank and comment lines, this guarantees the first token that LineParser
    // reads without asking.
    if (tokens.empty()) continue;
    LineParser p(lineNo, std::move(tokens));
    auto cmd = p.parse(error);
    if (!cmd) {
      out.error = ScriptError{lineNo, error};
      return out;
    }
    out.commands.push_back(std::move(*cmd));
  }
  return out;
}

}  // namespace session
