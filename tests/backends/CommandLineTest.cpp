/*
 * Checks how a command line becomes options: accepted lines are compared field by field, refused
 * ones must fail with a message that names the mistake, and the usage text must mention the
 * options listed here. The tests build their lines through one helper and share no state, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

CommandLineResult parse(std::vector<std::string> args) {
  // The parser expects the program's name first, as in argv; without it the first real argument
  // would be taken for the name. The vector is the helper's own copy, so a caller's list stays as
  // it was.
  args.insert(args.begin(), "dragflick");
  return parseCommandLine(args);
}

TEST(CommandLine, GoodLines) {
  const CommandLineResult window = parse({});
  ASSERT_TRUE(window.ok());
  EXPECT_FALSE(window.options.headless);

  // Values come both as the next argument and after an equals sign. A lone "-" is accepted as the
  // script path, although "-x" is refused as an unknown option.
  const CommandLineResult h =
      parse({"--headless", "--seed", "7", "--prefs", "p.txt", "--record=r.dfs", "--script", "-"});
  ASSERT_TRUE(h.ok()) << h.error;
  EXPECT_TRUE(h.options.headless);
  EXPECT_EQ(h.options.seed, 7u);
  EXPECT_EQ(h.options.prefsPath, "p.txt");
  EXPECT_EQ(h.options.recordPath, "r.dfs");
  EXPECT_EQ(h.options.scriptPath, "-");

  const CommandLineResult a =
      parse({"--headless", "--autoplay", "200", "--skill", "0.9", "--report", "r.json",
             "--chart=r.svg", "--seed=18446744073709551615"});
  ASSERT_TRUE(a.ok()) << a.error;
  EXPECT_EQ(a.options.autoplay, 200);
  EXPECT_FLOAT_EQ(a.options.skill, 0.9f);
  EXPECT_EQ(a.options.chartPath, "r.svg");
  // The largest 64-bit unsigned value, 2^64 - 1; one more is refused in the table of bad lines
  // below.
  EXPECT_EQ(a.options.seed, 18446744073709551615u);

  const CommandLineResult w =
      parse({"--fullscreen", "--no-ads", "--demo-ads", "--bench-frames", "300"});
  ASSERT_TRUE(w.ok()) << w.error;
  EXPECT_TRUE(w.options.fullscreen);
  EXPECT_TRUE(w.options.demoAds);
  EXPECT_EQ(w.options.benchFrames, 300);
  const CommandLineResult c =
      parse({"--challenge", "https://x/#challenge=REYB", "--date=2027-01-04"});
  ASSERT_TRUE(c.ok()) << c.error;
  EXPECT_EQ(c.options.challenge, "https://x/#challenge=REYB");
  // The date is packed into one integer: 2027 * 10000 + 1 * 100 + 4 = 20270104.
  EXPECT_EQ(c.options.date, 20270104);
  // A challenge link satisfies --headless in place of a script.
  EXPECT_TRUE(parse({"--headless", "--challenge", "https://x/#challenge=REYB"}).ok());

  // Help wins over everything else on the line, even over mistakes after it.
  EXPECT_TRUE(parse({"--help"}).options.help);
  // Without -h this line would fail, since --headless alone needs a script.
  EXPECT_TRUE(parse({"--headless", "-h"}).options.help);
}

TEST(CommandLine, BadLinesSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* messagePart;
  };
  // Numeric rows sit just outside their ranges or are not numbers at all. "nan" has its own row
  // because every ordered comparison with NaN is false, so a test for "below 0 or above 1" would
  // let it through. 2027-02-30 has the right shape but is no real day.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"script.dfs"}, "unexpected argument 'script.dfs'"},
      {{"--headless"}, "--headless needs --script"},
      {{"--headless", "--script"}, "--script needs a path"},
      {{"--headless", "--script="}, "not an empty one"},
      {{"--headless", "--script", "s", "--seed"}, "--seed needs a number"},
      {{"--headless", "--script", "s", "--seed", "-1"}, "not '-1'"},
      {{"--headless", "--script", "s", "--seed", "12x"}, "not '12x'"},
      {{"--headless", "--script", "s", "--seed", ""}, "not ''"},
      {{"--headless", "--script", "s", "--seed", "18446744073709551616"}, "whole number"},
      {{"--headless", "--autoplay", "0"}, "from 1 to 1000000"},
      {{"--headless", "--autoplay", "ten"}, "not 'ten'"},
      {{"--autoplay", "3"}, "add --headless"},
      {{"--headless", "--autoplay", "3", "--skill", "1.5"}, "from 0 to 1"},
      {{"--headless", "--autoplay", "3", "--skill", "nan"}, "from 0 to 1"},
      {{"--headless", "--script", "s", "--skill", "0.5"}, "go with --autoplay"},
      {{"--headless", "--autoplay", "3", "--script", "s"}, "cannot be used together"},
      {{"--headless", "--script", "s", "--fullscreen"}, "need the window"},
      {{"--headless", "--script", "s", "--demo-ads"}, "need the window"},
      {{"--headless=yes", "--script", "s"}, "takes no value"},
      {{"--bench-frames", "0"}, "from 1 to 10000000"},
      {{"--challenge"}, "--challenge needs a link"},
      {{"--headless", "--challenge", "u", "--script", "s"}, "opens the link alone"},
      {{"--date", "2027-02-30"}, "as YYYY-MM-DD"},
      {{"--headless", "--script", "s", "--date", "2027-01-04"}, "need the window"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = parse(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    // A line wrongly accepted ends the test here, while wrong wording below lets the remaining
    // rows run.
    ASSERT_FALSE(r.ok()) << line;
    EXPECT_NE(r.error.find(c.messagePart), std::string::npos) << line << "-> " << r.error;
  }
}

TEST(CommandLine, HelpListsEveryOption) {
  const std::string help = commandLineUsage();
  // The list is kept by hand, so a new option must be added here to be covered.
  for (const char* o : {"--headless", "--script", "--seed", "--prefs", "--record", "--autoplay",
                        "--skill", "--report", "--chart", "--fullscreen", "--no-ads", "--demo-ads",
                        "--screenshot", "--bench-frames", "--challenge", "--date", "--help"})
    EXPECT_NE(help.find(o), std::string::npos) << o;
}

}  // namespace
