/*
 * Checks the code that carries a player's progress from one place to another as text a person can
 * type. Progress values go through encodeProgress and decodeProgress and must come back equal,
 * also after a trip through a preference store. Damaged codes must give no progress and an error
 * text. The last test takes the whole path: the command line decodes the code, the session options
 * carry the result, and build() puts it in the engine's preferences.
 */
#include "session/ProgressCode.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "session/Session.h"

namespace {

using session::decodeProgress;
using session::encodeProgress;
using session::Progress;

// Seven different values, so two fields mixed up in the code or the store would show.
const Progress kPlayed{1234, 56, 100000, 5, 1, 4, 17};

TEST(ProgressCode, RoundTripsEveryValueThroughTheStore) {
  // An untouched game, an ordinary one, and one with counts at 2147483647, the largest 32-bit int.
  for (const Progress& p :
       {Progress{}, kPlayed,
        Progress{2147483647, 2147483647, 2147483647, 15, 1, 2147483647, 2147483647}}) {
    const std::string code = encodeProgress(p);
    const auto d = decodeProgress(code);
    ASSERT_TRUE(d.progress) << code << ": " << d.error;
    EXPECT_EQ(*d.progress, p) << code;
    platform::MemoryPreferenceStore store;
    session::writeProgress(store, *d.progress);
    EXPECT_EQ(session::readProgress(store), p);
  }
  // Short enough to copy by hand: a fresh game's code is five groups of four at most.
  EXPECT_LE(encodeProgress(Progress{}).size(), 24u) << encodeProgress(Progress{});
}

TEST(ProgressCode, ReadsAsPlayersTypeIt) {
  std::string code = encodeProgress(kPlayed), typed;
  // Writes the code as a careless reader might: "A10-7B" becomes "alo  7b", with two spaces for
  // the dash.
  for (const char c : code) {
    if (c == '-')
      typed += "  ";
    else
      typed += char(c == '0' ? 'o' : c == '1' ? 'l' : std::tolower(c));
  }
  const auto d = decodeProgress(" " + typed + "\n");
  ASSERT_TRUE(d.progress) << typed << ": " << d.error;
  EXPECT_EQ(*d.progress, kPlayed);
}

TEST(ProgressCode, RefusesEveryWrongCutOrLongerCode) {
  const std::string code = encodeProgress(kPlayed);
  std::vector<std::string> bad = {code.substr(0, code.size() - 1),
                                  code.substr(0, code.size() / 2),
                                  code + "0",
                                  code + "7",
                                  "",
                                  "   ",
                                  code + "U",
                                  "DRAGFLICK"};
  // Every single character changed to every other letter.
  for (std::size_t i = 0; i < code.size(); ++i) {
    // Dashes only part the groups, so changing one isn't a wrong code in this test's sense.
    if (code[i] == '-') continue;
    // The 32 characters leave out I, L, O and U; that is why "U" added to a good code above must
    // be refused.
    for (const char c : std::string("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
      if (c == code[i]) continue;
      std::string changed = code;
      changed[i] = c;
      bad.push_back(changed);
    }
  }
  // Two neighbours swapped.
  for (std::size_t i = 0; i + 1 < code.size(); ++i) {
    std::string swapped = code;
    std::swap(swapped[i], swapped[i + 1]);
    // Swapping two equal neighbours gives the good code back, which would rightly be taken, so it
    // is left out.
    if (swapped != code && swapped[i] != '-' && swapped[i + 1] != '-') bad.push_back(swapped);
  }
  for (const std::string& b : bad) {
    const auto d = decodeProgress(b);
    EXPECT_FALSE(d.progress) << "'" << b << "' was taken";
    EXPECT_FALSE(d.error.empty());
  }
  EXPECT_NE(decodeProgress(code.substr(0, 5)).error.find("Nothing was changed"), std::string::npos);
}

TEST(ProgressCode, StoredValuesTheGameNeverWritesReadAsTheirDefaults) {
  platform::MemoryPreferenceStore store;
  // Each value lies just or well outside what the game stores: 15 is still taken as a country in
  // the round trip above, 16 is not.
  store.setInt("PlayerCountry", 16);
  store.setInt("Ratings", 7);
  store.setInt("gold", -3);
  const Progress p = session::readProgress(store);
  EXPECT_EQ(p.playerCountry, 0);
  EXPECT_EQ(p.ratings, 1);
  EXPECT_EQ(p.gold, 0);
  // Never stored here, so this is the default for a missing key.
  EXPECT_EQ(p.tournamentsUnlocked, 1);
}

TEST(ProgressCode, TheCommandLineTakesOnlyAGoodCodeAndTheSessionStartsFromIt) {
  const std::string code = encodeProgress(kPlayed);
  const CommandLineResult r =
      parseCommandLine({"dragflick", "--headless", "--import-progress", code, "--script", "-"});
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.options.importProgress);
  // Dropping the first character must fail the whole command line, not start a game without the
  // progress.
  const CommandLineResult cut = parseCommandLine(
      {"dragflick", "--headless", "--import-progress", code.substr(1), "--script", "-"});
  EXPECT_FALSE(cut.ok());
  EXPECT_NE(cut.error.find("Nothing was changed"), std::string::npos) << cut.error;
  EXPECT_NE(std::string(commandLineUsage()).find("--import-progress CODE"), std::string::npos);

  session::SessionOptions o;
  o.progress = r.options.importProgress;
  session::Session s(o);
  // The preferences are read only after build(), with no frame run yet.
  s.build();
  EXPECT_EQ(session::readProgress(s.engine().prefs()), kPlayed);
}

}  // namespace
