// The medal wallet and its preference keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "CoreFixture.h"
#include "core/CentralModeManager.h"

namespace {
using testsupport::EventRecorder;

// Tests reach the medals by two routes: the wallet's own accessors, and store(), which writes the
// preferences directly as if they came from an earlier session.
class Wallet : public ::testing::Test {
 protected:
  platform::Engine engine{7};
  EventRecorder rec;
  CentralModeManager* central = nullptr;

  void SetUp() override {
    // Subscribed before anything is created, so events raised during setup are recorded too.
    engine.subscribe(&rec);
    coretest::addPresentation(engine);
    central = engine.createObject("Central")->addComponent<CentralModeManager>();
  }
  // The recorder is declared after the engine and is destroyed before it, so it must be
  // unsubscribed first or the engine would keep a dangling pointer.
  void TearDown() override { engine.unsubscribe(&rec); }
  void store(int gold, int silver, int bronze) {
    engine.prefs().setInt("gold", gold);
    engine.prefs().setInt("silver", silver);
    engine.prefs().setInt("bronze", bronze);
  }
};

TEST_F(Wallet, FirstLaunchIsEmptyAndReadingWritesNothing) {
  EXPECT_EQ(central->GoldMedals(), 0);
  EXPECT_EQ(central->SilverMedals(), 0);
  EXPECT_EQ(central->BronzeMedals(), 0);
  EXPECT_FALSE(central->EnoughMedals());
  // Paying with an empty wallet must leave no trace, not even a stored zero: the key is still
  // absent afterwards.
  central->deductMedals();
  EXPECT_EQ(rec.count("pref"), 0);
  EXPECT_FALSE(engine.prefs().hasKey("gold"));
}

TEST_F(Wallet, PaymentPrefersTheCheapestMedal) {
  struct Case {
    int gold, silver, bronze;
    bool enough;
    int goldAfter, silverAfter, bronzeAfter;
  };
  // The prices are 20 bronze, 10 silver or 5 gold, and one kind pays the whole price; kinds are
  // never combined. With 7/12/19 the bronze is one short, so silver drops from 12 to 2 and gold
  // stays at 7.
  const Case cases[] = {
      {4, 9, 19, false, 4, 9, 19},  // one short of every price: nothing is taken
      {0, 12, 25, true, 0, 12, 5},  // bronze first
      {7, 12, 19, true, 7, 2, 19},  // then silver
      {5, 9, 19, true, 0, 9, 19},   // gold last, exactly the price
      {0, 10, 0, true, 0, 0, 0},   {0, 0, 20, true, 0, 0, 0}, {30, 30, 30, true, 30, 30, 10},
  };
  for (const Case& c : cases) {
    store(c.gold, c.silver, c.bronze);
    EXPECT_EQ(central->EnoughMedals(), c.enough) << c.gold << "/" << c.silver << "/" << c.bronze;
    // Called even when there are too few medals, because the deduction has to check the price
    // itself.
    central->deductMedals();
    EXPECT_EQ(engine.prefs().getInt("gold"), c.goldAfter);
    EXPECT_EQ(engine.prefs().getInt("silver"), c.silverAfter);
    EXPECT_EQ(engine.prefs().getInt("bronze"), c.bronzeAfter);
  }
}

TEST_F(Wallet, EveryReadGoesToTheStoreAndRefreshesTheCache) {
  central->GoldMedals(3);
  EXPECT_EQ(central->goldMedals, 3);
  engine.prefs().setInt("gold", 8);  // written behind the wallet's back
  // The public field is only a cache and still holds 3; the getter on the next line fetches the 8
  // and updates it.
  EXPECT_EQ(central->goldMedals, 3);
  EXPECT_EQ(central->GoldMedals(), 8);
  EXPECT_EQ(central->goldMedals, 8);
}

TEST_F(Wallet, SettingTheCurrentValueStillWritesTheStore) {
  central->SilverMedals(4);
  // Drops the events of the first write, so the count below belongs to the repeated one alone.
  rec.events.clear();
  central->SilverMedals(4);
  EXPECT_EQ(rec.count("pref"), 1);
  EXPECT_EQ(rec.events.at(0).text, "silver");
}

TEST_F(Wallet, AStoredCountBelowZeroIsCorruptAndCountsAsZero) {
  const std::string_view keys[] = {"gold", "silver", "bronze"};
  // The second value is the smallest int, written as a subtraction because 2147483648 does not fit
  // in an int literal.
  for (int stored : {-1, -2147483647 - 1}) {
    for (std::string_view key : keys) {
      SCOPED_TRACE(std::string(key) + " " + std::to_string(stored));
      // All three counts start from zero, so exactly one key is corrupt in each round.
      store(0, 0, 0);
      engine.prefs().setInt(key, stored);  // an altered file
      rec.events.clear();
      // Reading makes the repair: the getter for the bad key warns, returns 0 and stores 0. Later
      // reads then find a valid count, which is why the warning is not repeated.
      const int read[] = {central->GoldMedals(), central->SilverMedals(), central->BronzeMedals()};
      EXPECT_EQ(read[0] + read[1] + read[2], 0);
      EXPECT_EQ(rec.count("log", "warning"), 1);
      EXPECT_EQ(engine.prefs().getInt(key), 0) << "stored again as a count";
      EXPECT_FALSE(central->EnoughMedals());
      central->deductMedals();
      EXPECT_EQ(rec.count("log", "warning"), 1) << "warned once";
    }
  }
}

// Each block destroys its engine before the next opens the same file, so the second can learn the
// counts only from disk.
TEST(WalletPersistence, MedalsSurviveARestartWithTheSameFile) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "dragflick_core_wallet.prefs").string();
  // A file left by an interrupted run would otherwise supply old counts; removing one that does
  // not exist does no harm.
  std::remove(path.c_str());
  {
    platform::Engine e;
    e.setPreferences(std::make_unique<platform::FilePreferenceStore>(path));
    coretest::addPresentation(e);
    auto* c = e.createObject("Central")->addComponent<CentralModeManager>();
    c->GoldMedals(12);
    c->SilverMedals(3);
    c->BronzeMedals(25);
    c->deductMedals();  // 20 bronze
  }
  {
    platform::Engine e;
    e.setPreferences(std::make_unique<platform::FilePreferenceStore>(path));
    coretest::addPresentation(e);
    auto* c = e.createObject("Central")->addComponent<CentralModeManager>();
    EXPECT_EQ(c->GoldMedals(), 12);
    EXPECT_EQ(c->SilverMedals(), 3);
    EXPECT_EQ(c->BronzeMedals(), 5);
  }
  std::remove(path.c_str());
  std::remove((path + ".lock").c_str());
}

}  // namespace
