/*
 * Checks how the player's and the opponent's countries are stored, read back and turned into names
 * and flags. The player's country lives in the preferences under PlayerCountry, so tests write
 * that key directly or through setPlayerCountry and read it through the getters. Country reads
 * turn an index outside 0 to 15 into India, while name and picture lookups answer such values with
 * an empty string.
 */
#include "MatchFixture.h"

namespace {

using InterLevelManagerTest = MatchFixture;

TEST_F(InterLevelManagerTest, PlayerCountryReadsTheStoreAndMapsStrayValuesToIndia) {
  // The key must be absent here, or the India below could come from a stored 0 instead of the
  // default.
  EXPECT_FALSE(engine.prefs().hasKey("PlayerCountry"));
  EXPECT_EQ(countries().PLayerCountry(), Country::India);

  struct Case {
    int stored;
    Country reads;
  } cases[] = {{3, Country::Eng},     {15, Country::Bra},   {1, Country::Pak},
               {0, Country::India},   {16, Country::India}, {-1, Country::India},
               {1000, Country::India}};
  for (const auto& c : cases) {
    engine.prefs().setInt("PlayerCountry", c.stored);
    EXPECT_EQ(countries().PLayerCountry(), c.reads) << c.stored;
    EXPECT_EQ(engine.prefs().getInt("PlayerCountry"), c.stored) << "a stray value is not rewritten";
  }
}

TEST_F(InterLevelManagerTest, ChosenCountrySurvivesASecondSession) {
  countries().setPlayerCountry(3);
  EXPECT_EQ(countries().PLayerCountry(), Country::Eng);
  EXPECT_EQ(countries().playerCountry, Country::Eng);
  // Unlike a read, the setter does correct a stray value: 42 is stored as 0.
  countries().setPlayerCountry(42);
  EXPECT_EQ(engine.prefs().getInt("PlayerCountry"), 0);

  countries().setPlayerCountry(6);
  const int stored = engine.prefs().getInt("PlayerCountry");
  // A later session: a new screen over the same preferences.
  platform::Engine later{1};
  later.prefs().setInt("PlayerCountry", stored);
  content::PlayScreen s(later);
  content::buildPlayScreen(s);
  later.step();
  EXPECT_EQ(InterLevelManager::Instance(engine)->PLayerCountry(), Country::Nwz);
  EXPECT_EQ(InterLevelManager::Instance(engine)->getPlayerCountryName(), "Nwz");
}

TEST_F(InterLevelManagerTest, OpponentNamesAndOutOfRangeValues) {
  EXPECT_EQ(countries().enemyCountry, Country::Aus) << "default opponent before any match";
  countries().setEnemyCountry(-1);
  EXPECT_EQ(countries().EnemyCountry(), Country::India);
  countries().setEnemyCountry(6);
  EXPECT_EQ(countries().getEnemyCountryName(), "Nwz");
  EXPECT_EQ(countries().getEnemyCountryFullName(), "New Zealand");
  countries().setEnemyCountry(8);
  // Index 8 has a short name but an empty full name, so callers showing full names must cope with
  // blank text.
  EXPECT_EQ(countries().getEnemyCountryName(), "Chn");
  EXPECT_EQ(countries().getEnemyCountryFullName(), "");
  EXPECT_EQ(countries().getCountryFromIndex(16), Country::India);
  EXPECT_EQ(countries().getCountryFromIndex(15), Country::Bra);
  EXPECT_EQ(countries().getNameFromCountry(Country(99)), "");
}

TEST_F(InterLevelManagerTest, FlagsFollowCountryOrderAndStrayIndicesShowNoPicture) {
  // Fatal on purpose, since Flags[7] below would run past a shorter list.
  ASSERT_EQ(countries().Flags.size(), 16u);
  countries().setPlayerCountry(4);
  countries().setEnemyCountry(7);
  EXPECT_EQ(countries().getPlayerCountryImage(), countries().Flags[4]);
  EXPECT_EQ(countries().getEnemyCountryImage(), countries().Flags[7]);
  // Without this, the two checks above would also pass if both flags were the same picture.
  EXPECT_NE(countries().Flags[4], countries().Flags[7]);
  EXPECT_EQ(countries().getCountryTexture(-1), "");
  EXPECT_EQ(countries().getCountryTexture(16), "");
}

}  // namespace
