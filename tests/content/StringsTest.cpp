// The string tables: every language has every text the game can show, and drawing a text
// finds its entry, fills a composed text's hole and writes numbers the language's way.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Strings.h"

namespace content {
namespace {

// Counts "{}" from left to right without overlap, resuming two characters past each find, so
// "{}{}" gives 2 and a text without a hole gives 0.
int holes(std::string_view s) {
  int n = 0;
  for (auto at = s.find("{}"); at != std::string_view::npos; at = s.find("{}", at + 2)) ++n;
  return n;
}

TEST(Strings, EveryLanguageHasEveryTextAndNoOther) {
  // The set drops duplicates, so it comes out smaller than the list as soon as one text is listed
  // twice.
  const std::set<std::string_view> keys(englishTexts().begin(), englishTexts().end());
  EXPECT_EQ(keys.size(), englishTexts().size()) << "a text is listed twice";
  // Starts at 1, so language 0 is never looked up in a table here. The cast needs the enumerators
  // to run without gaps up to kLanguageCount - 1.
  for (int l = 1; l < kLanguageCount; ++l) {
    const Language language = Language(l);
    std::set<std::string_view> seen;
    for (const Translation& t : table(language)) {
      EXPECT_TRUE(keys.contains(t.english))
          << languageName(language) << ": \"" << t.english << "\" is not a text of the game";
      // insert reports false for a key it already holds, so a repeated row fails at its second
      // appearance. The same set then serves the search for missing texts below.
      EXPECT_TRUE(seen.insert(t.english).second)
          << languageName(language) << ": \"" << t.english << "\" twice";
      EXPECT_FALSE(t.text.empty()) << languageName(language) << ": \"" << t.english << '"';
      // Only the number of holes is compared, so a translation may word its sentence freely but
      // may not drop or add a filling.
      EXPECT_EQ(holes(t.text), holes(t.english))
          << languageName(language) << ": \"" << t.text << "\" for \"" << t.english << '"';
    }
    // The loop above shows that each row belongs to a text of the game; this one shows that each
    // text has a row. Only both together make the two sets equal.
    for (std::string_view k : keys)
      EXPECT_TRUE(seen.contains(k)) << languageName(language) << " misses \"" << k << '"';
  }
}

TEST(Strings, DrawsTheLanguagesEntryFillsHolesAndGroupsDigits) {
  struct Case {
    Language language;
    std::string_view english, shown;
  };
  // The digit rows fix where grouping starts and how it goes on: four digits are split in Dutch
  // but not in Spanish, and Hindi cuts off the last three and then pairs, so 1234567 becomes
  // 12,34,567.
  const Case cases[] = {
      {Language::English, "PAUSED", "PAUSED"},
      {Language::English, "India's turn", "India's turn"},
      {Language::English, "99999", "99999"},  // plain digits, as the game writes them
      {Language::German, "PAUSED", "PAUSE"},
      {Language::German, "Germany's turn", "Deutschland ist dran"},
      {Language::French, "New Zealand's turn", "N.-Z\u00e9lande joue"},
      {Language::Spanish, "Round 3", "Ronda 3"},
      {Language::Dutch, "Arg Tour 2019", "Arg Tour 2019"},
      {Language::Hindi, "India's turn",
       "\u092d\u093e\u0930\u0924 \u0915\u0940 \u092c\u093e\u0930\u0940"},
      {Language::German, "99999", "99.999"},
      {Language::Dutch, "1000", "1.000"},
      {Language::Spanish, "9999", "9999"},  // Spanish keeps four digits together
      {Language::Spanish, "12345", "12.345"},
      {Language::French, "1234567", "1\u00a0234\u00a0567"},
      {Language::Hindi, "100000", "1,00,000"},  // lakh
      {Language::Hindi, "1234567", "12,34,567"},
      {Language::Hindi, "999", "999"},
      {Language::German, "120", "120"},
      // Several holes, each filled by a country, a score, a date or a composed text.
      {Language::German, "New Zealand beat India 3 - 1", "Neuseeland schl\u00e4gt Indien 3:1"},
      {Language::Spanish, "To beat: India vs New Zealand 2 - 2",
       "A batir: India contra N. Zelanda 2 - 2"},
      {Language::French, "DAILY 2027-01-04", "D\u00c9FI DU 2027-01-04"},
      {Language::Dutch, "Streak 12 days, +10 bronze", "Reeks 12 dagen, +10 brons"},
      {Language::Spanish, "Time 1:05", "Tiempo 1:05"},
      // Not in the table: drawn as the game wrote it.
      {Language::German, "Something new", "Something new"},
      {Language::German, "Unknown's turn", "Unknown ist dran"},
  };
  // One buffer serves all cases, so each result is compared in the same statement, before the next
  // call gets the buffer again.
  std::string scratch;
  for (const Case& c : cases)
    EXPECT_EQ(localized(c.english, c.language, scratch), c.shown)
        << languageName(c.language) << ": " << c.english;
  EXPECT_TRUE(hasEntry("Pakistan's turn"));
  EXPECT_TRUE(hasEntry("12 Rounds Match"));
  EXPECT_TRUE(hasEntry("4711"));
  EXPECT_FALSE(hasEntry("Something new"));
  // Stricter than drawing: localized still fills the German pattern with the unknown name, but
  // hasEntry wants the filling to be known too.
  EXPECT_FALSE(hasEntry("Unknown's turn"));
  EXPECT_TRUE(hasEntry("Nederlands"));  // a language's name, in itself everywhere
  EXPECT_TRUE(hasEntry("GHOST: New Zealand's match"));
  // One unknown filling is enough to fail a text with several holes.
  EXPECT_FALSE(hasEntry("New Zealand beat Unknown 3 - 1"));
}

TEST(Strings, TheLocaleChoosesTheFirstLanguage) {
  struct Case {
    std::string_view locale;
    Language language;
  };
  // The language part decides, in upper or lower case and with "-" or "_" after it. Any other
  // locale here, the empty one included, falls back to English.
  const Case cases[] = {
      {"hi-IN", Language::Hindi},   {"de_AT.UTF-8", Language::German}, {"fr", Language::French},
      {"ES-ar", Language::Spanish}, {"nl-BE", Language::Dutch},        {"en-GB", Language::English},
      {"pt-BR", Language::English}, {"haw", Language::English},        {"", Language::English},
      {"C", Language::English},
  };
  for (const Case& c : cases) EXPECT_EQ(languageForLocale(c.locale), c.language) << c.locale;
}

}  // namespace
}  // namespace content
