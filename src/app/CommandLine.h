/*
 * Turns the argument list into an AppOptions or a one-line error. The argc/argv overload copies
 * its arguments into strings and passes them to the vector overload, which walks them once and
 * checks each value as it is read. Rules about combinations come after that loop, because they
 * need the whole line and must not depend on the order of the options. The first problem found
 * ends the parse, so a caller must test ok() before using the options.
 */
#pragma once
// The command line of `dragflick`: every option, its checks and the help text. Parsing is a
// pure function of the arguments, so the tests cover it without starting the game.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session/ChallengeLink.h"
#include "session/ProgressCode.h"

// The parser's combination checks read an empty string, a zero or false as "not given", so a new
// option needs a default that its parser can never produce from a valid value, or a separate flag
// as --skill has.
struct AppOptions {
  bool help = false;
  bool headless = false;
  std::uint64_t seed = 1;
  std::string prefsPath;   // "" = the user's data folder (window) or memory (headless)
  std::string recordPath;  // "" = no recording
  std::string scriptPath;  // "-" = standard input
  std::optional<session::Progress> importProgress;  // from --import-progress CODE
  bool showProgress = false;                        // print the progress code and exit
  std::string challenge;                            // a challenge link to open
  int date = 0;  // window: the UTC date as yyyymmdd (0 = today's)
  // Autoplay and its balance report.
  int autoplay = 0;  // matches to play; 0 = none
  float skill = 0.5f;
  std::string reportPath;
  std::string chartPath;
  // Window only.
  bool fullscreen = false;
  bool noAds = false;
  bool demoAds = false;  // a script plays with the demo ads, as interactive play does
  std::string screenshotPath;
  // 0 means no benchmark; a given value lies between 1 and 10000000.
  int benchFrames = 0;
};

// After an error, options still holds whatever was read before the failing argument, so it is only
// meaningful when ok() is true.
struct CommandLineResult {
  AppOptions options;
  std::string error;  // one line, without the program name; "" when the line is good
  bool ok() const { return error.empty(); }
};

// The defaults and ranges quoted in this text are typed by hand; keep them in step with AppOptions
// and with the checks in parseCommandLine.
inline const char* commandLineUsage() {
  return "usage: dragflick [options]\n"
         "       dragflick --headless [--seed N] [--prefs PATH] [--record PATH] --script FILE|-\n"
         "       dragflick --headless --autoplay N [--seed N] [--skill X] [--prefs PATH]\n"
         "                 [--record PATH] [--report PATH] [--chart PATH]\n"
         "       dragflick [--headless] --challenge URL\n"
         "\n"
         "Dragflick, field hockey played with swipes. With no options it opens the window.\n"
         "\n"
         "  --headless         run without a window or audio, as fast as possible, driven by a\n"
         "                     script (or by --autoplay)\n"
         "  --script FILE|-    the script to run, one command a line; - reads standard input\n"
         "  --seed N           seed of the random source (a whole number, default 1)\n"
         "  --prefs PATH       preference file to use; headless runs otherwise keep\n"
         "                     preferences in memory\n"
         "  --record PATH      write the session as a script that replays it\n"
         "  --import-progress CODE\n"
         "                     start from the progress of another device: its progress code\n"
         "                     (the page shows it) replaces the saved medals, country and\n"
         "                     unlocked competitions; a wrong or cut code changes nothing\n"
         "  --show-progress    print the progress code of the saved preferences (the window's,\n"
         "                     or --prefs PATH) and exit\n"
         "  --challenge URL    open a friend's challenge link: the window shows their match,\n"
         "                     then you play the same one; headless replays it and prints\n"
         "                     its events and its result (a \"challenge\" line)\n"
         "  --autoplay N       headless: play N matches with the built-in player\n"
         "  --skill X          autoplay skill from 0 to 1 (default 0.5)\n"
         "  --report PATH      autoplay: write the balance report (JSON)\n"
         "  --chart PATH       autoplay: write the balance chart (SVG)\n"
         "  --date YYYY-MM-DD  window: the day whose daily challenge the menu offers (default:\n"
         "                     today, UTC)\n"
         "  --fullscreen       window: start full screen\n"
         "  --no-ads           window: no demo ads\n"
         "  --demo-ads         window: a script plays with the demo ads (their outcomes are\n"
         "                     recorded; the script's own ads commands are refused)\n"
         "  --screenshot PATH  window: save the last frame as a PNG on exit\n"
         "  --bench-frames N   window: draw N frames, print frame times and exit\n"
         "  -h, --help         show this help\n"
         "\n"
         "Exit status: 0 success, 1 a script expectation failed (or, in autoplay, an\n"
         "invariant broke: the frame, the seed and a replay script are named), 2 a usage or\n"
         "script error.\n";
}

namespace cli_detail {

// Succeeds only when the whole text is decimal digits that fit in 64 bits: "7" passes, while "",
// "-7", "+7" and "7x" do not. A failed call can still have changed out, since "7x" stores 7 before
// the leftover is noticed.
inline bool parseWhole(std::string_view s, std::uint64_t& out) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Accepts 1 to max, where max must be positive because it is cast to unsigned. The range is tested
// on the 64-bit value before narrowing, so 4294967297 is refused instead of wrapping to 1. On
// failure out keeps its old value.
inline bool parseCount(std::string_view s, int max, int& out) {
  std::uint64_t v = 0;
  if (!parseWhole(s, v) || v < 1 || v > std::uint64_t(max)) return false;
  out = int(v);
  return true;
}

// Takes a std::string because strtod needs a terminated buffer. strtod alone would also accept
// leading spaces, signs, "inf" and "nan", so the first character must be a digit or a point.
// Exponents still work: "5e-1" gives 0.5.
inline bool parseUnit(const std::string& s, float& out) {
  if (s.empty()) return false;
  const char c = s[0];
  if (!(c == '.' || (c >= '0' && c <= '9'))) return false;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The end pointer catches leftovers: "0.5x" stops before the x, and a lone "." converts nothing
  // and leaves end at the start.
  if (end != s.c_str() + s.size() || !std::isfinite(v) || v < 0 || v > 1) return false;
  out = float(v);
  return true;
}

}  // namespace cli_detail

// argv[0] is the program name and is skipped. Values follow their option (`--seed 7`) or
// are joined with '=' (`--seed=7`).
inline CommandLineResult parseCommandLine(const std::vector<std::string>& args) {
  CommandLineResult r;
  AppOptions& o = r.options;
  // These record that an option appeared. For --skill the value cannot tell, as "--skill 0.5"
  // equals the default.
  bool scriptGiven = false, skillGiven = false;
  // Stores the message and returns a copy of r, so a check can leave the parser with a single
  // return statement.
  auto fail = [&](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string name = args[i], value;
    bool joined = false;
    if (name.rfind("--", 0) == 0) {
      const std::size_t eq = name.find('=');
      // Only the first '=' splits, so "--prefs=a=b" gives the value "a=b". The value must be
      // copied out before resize cuts it off the name. Short options are not split: "-h=1" stays
      // whole and ends up as an unknown option.
      if (eq != std::string::npos) value = name.substr(eq + 1), name.resize(eq), joined = true;
    }
    // The value of an option that takes one.
    auto take = [&](std::string& out) {
      // A separate value is the next argument whatever it looks like, which is how "--script -"
      // works; advancing i keeps the loop from reading it again as an option. False means only
      // that the line ended. A joined empty value, as in "--seed=", returns true, so callers have
      // to check for emptiness themselves.
      if (!joined) {
        if (i + 1 >= args.size()) return false;
        value = args[++i];
      }
      out = value;
      return true;
    };
    // Lets "--headless=0" be refused instead of silently switching the flag on.
    auto flagOnly = [&] { return !joined; };

    std::string v;
    if (name == "-h" || name == "--help") {
      if (!flagOnly()) return fail(name + " takes no value");
      o.help = true;
    } else if (name == "--show-progress") {
      if (!flagOnly()) return fail(name + " takes no value");
      o.showProgress = true;
    } else if (name == "--import-progress") {
      if (!take(v)) return fail("--import-progress needs a progress code");
      // Decoded during parsing, so a bad code is reported as a usage error and importProgress is
      // only ever set from a code that decoded.
      const session::ProgressDecode d = session::decodeProgress(v);
      if (!d.progress) return fail("--import-progress: " + d.error);
      o.importProgress = d.progress;
    } else if (name == "--headless") {
      if (!flagOnly()) return fail(name + " takes no value");
      o.headless = true;
    } else if (name == "--fullscreen") {
      if (!flagOnly()) return fail(name + " takes no value");
      o.fullscreen = true;
    } else if (name == "--no-ads") {
      if (!flagOnly()) return fail(name + " takes no value");
      o.noAds = true;
    } else if (name == "--demo-ads") {
      if (!flagOnly()) return fail(name + " takes no value");
      o.demoAds = true;
    } else if (name == "--seed") {
      if (!take(v)) return fail("--seed needs a number");
      if (!cli_detail::parseWhole(v, o.seed))
        return fail("--seed needs a whole number from 0 to 18446744073709551615, not '" + v + "'");
    } else if (name == "--prefs" || name == "--record" || name == "--script" ||
               name == "--report" || name == "--chart" || name == "--screenshot") {
      if (!take(v)) return fail(name + " needs a path");
      // Catches "--prefs=" and a quoted empty argument; stored as is, an empty path would read as
      // "not given".
      if (v.empty()) return fail(name + " needs a path, not an empty one");
      if (name == "--prefs")
        o.prefsPath = v;
      else if (name == "--record")
        o.recordPath = v;
      else if (name == "--script")
        o.scriptPath = v, scriptGiven = true;
      else if (name == "--report")
        o.reportPath = v;
      else if (name == "--chart")
        o.chartPath = v;
      else
        o.screenshotPath = v;
    } else if (name == "--challenge") {
      if (!take(v) || v.empty()) return fail("--challenge needs a link");
      o.challenge = v;
    } else if (name == "--date") {
      // One message serves both a missing and a malformed date; when it is missing, the quotes are
      // empty.
      if (!take(v) || !session::parseDate(v, o.date))
        return fail("--date needs a day from 2000 on as YYYY-MM-DD, not '" + v + "'");
    } else if (name == "--autoplay") {
      if (!take(v)) return fail("--autoplay needs a number of matches");
      if (!cli_detail::parseCount(v, 1000000, o.autoplay))
        return fail("--autoplay needs a number of matches from 1 to 1000000, not '" + v + "'");
    } else if (name == "--skill") {
      if (!take(v)) return fail("--skill needs a number from 0 to 1");
      if (!cli_detail::parseUnit(v, o.skill))
        return fail("--skill needs a number from 0 to 1, not '" + v + "'");
      skillGiven = true;
    } else if (name == "--bench-frames") {
      if (!take(v)) return fail("--bench-frames needs a number of frames");
      if (!cli_detail::parseCount(v, 10000000, o.benchFrames))
        return fail("--bench-frames needs a number of frames from 1 to 10000000, not '" + v + "'");
    } else if (!name.empty() && name[0] == '-' && name != "-") {
      return fail("unknown option '" + name + "'");
    } else {
      // A lone "-" lands here, since it has a meaning only as the value of --script, and so does
      // an empty argument.
      return fail("unexpected argument '" + name + "'");
    }
  }
  // Help skips the combination rules, so "--help --autoplay 3" succeeds without --headless. A bad
  // option anywhere on the line still fails, because the loop has already read all of it.
  if (o.help) return r;

  // parseCount refuses 0, so a positive count is the same as the option having been given.
  const bool autoplay = o.autoplay > 0;
  if (autoplay && !o.headless) return fail("--autoplay runs headless: add --headless");
  if (!autoplay && (skillGiven || !o.reportPath.empty() || !o.chartPath.empty()))
    return fail("--skill, --report and --chart go with --autoplay");
  // --headless is not in this list: a challenge can be opened in either mode.
  if (!o.challenge.empty() && (autoplay || scriptGiven || o.benchFrames > 0))
    return fail(
        "--challenge opens the link alone: leave out --script, --autoplay and --bench-frames");
  // A headless run needs exactly one driver: a script, autoplay or a challenge. The challenge rule
  // above has already ruled out pairing it with the others, leaving only both or none to catch
  // here.
  if (o.headless) {
    if (autoplay && scriptGiven) return fail("--script and --autoplay cannot be used together");
    if (!autoplay && !scriptGiven && o.challenge.empty())
      return fail("--headless needs --script FILE (or - for standard input)");
    // Refused instead of ignored, so that a window option never seems to have taken effect; a
    // nonzero date counts as given.
    if (o.fullscreen || o.noAds || o.demoAds || !o.screenshotPath.empty() || o.benchFrames > 0 ||
        o.date)
      return fail(
          "--fullscreen, --no-ads, --demo-ads, --screenshot, --bench-frames and --date need the "
          "window");
  }
  return r;
}

inline CommandLineResult parseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Building a std::string from a null pointer is undefined, so a null entry becomes an empty
  // argument. With argc 0 the list is empty, and the parser returns the defaults.
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return parseCommandLine(args);
}
