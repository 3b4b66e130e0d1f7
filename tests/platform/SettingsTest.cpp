// The device's settings: read from their own store, a value no setting takes set aside with
// one warning, every change written through, and what the device asks for used only until
// the player chooses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"

namespace platform {
namespace {

std::vector<std::string> warnings;
void collect(void*, std::string_view m) {
  warnings.emplace_back(m);
}

TEST(Settings, LoadsWhatItTakesAndSetsTheRestAsideWithOneWarning) {
  warnings.clear();
  auto store = std::make_unique<MemoryPreferenceStore>();
  store->setInt("effectsVolume", 40);
  store->setInt("musicVolume", 130);  // past the end
  store->setInt("textSize", 110);     // between the steps
  store->setInt("language", 4);
  store->setInt("reducedMotion", -1);
  store->setInt("gold", 7);  // not a setting: left alone
  Settings s;
  s.load(std::move(store), &collect, nullptr);
  EXPECT_EQ(s.get(Settings::EffectsVolume), 40);
  EXPECT_EQ(s.get(Settings::MusicVolume), 100);
  EXPECT_EQ(s.get(Settings::TextSize), 100);
  EXPECT_EQ(s.language(), 4);
  EXPECT_FALSE(s.reducedMotion());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("musicVolume=130"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("textSize=110"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("reducedMotion=-1"), std::string::npos) << warnings[0];
  // Set aside, not overwritten: the stored value stays until the player changes it.
  EXPECT_EQ(s.store().getInt("musicVolume"), 130);
  EXPECT_EQ(s.store().getInt("gold"), 7);
}

TEST(Settings, ChangesAreClampedToTheirStepsAndWrittenThrough) {
  Settings s;
  struct Case {
    Settings::Key key;
    int value, stored;
  };
  const Case cases[] = {
      {Settings::EffectsVolume, 35, 30}, {Settings::MusicVolume, -20, 0},
      {Settings::TextSize, 200, 150},    {Settings::TextSize, 125, 125},
      {Settings::Language, 9, 5},        {Settings::LeftHanded, 1, 1},
  };
  for (const Case& c : cases) {
    const unsigned before = s.serial();
    s.set(c.key, c.value);
    EXPECT_EQ(s.get(c.key), c.stored) << Settings::range(c.key).key;
    EXPECT_EQ(s.store().getInt(Settings::range(c.key).key), c.stored);
    EXPECT_NE(s.serial(), before);
  }
  EXPECT_FLOAT_EQ(s.textScale(), 1.25f);
  EXPECT_TRUE(s.leftHanded());
}

TEST(Settings, TheDeviceDecidesOnlyWhatThePlayerNeverChose) {
  Settings s;
  s.setDeviceDefaults(true, 1);
  EXPECT_TRUE(s.reducedMotion());
  EXPECT_EQ(s.language(), 1);
  EXPECT_FALSE(s.store().hasKey("language"));  // followed, not stored
  s.set(Settings::ReducedMotion, 0);
  s.set(Settings::Language, 2);
  s.setDeviceDefaults(true, 3);
  EXPECT_FALSE(s.reducedMotion());
  EXPECT_EQ(s.language(), 2);
  s.setDeviceDefaults(false, 99);  // no such language: nothing changes
  EXPECT_EQ(s.language(), 2);
}

}  // namespace
}  // namespace platform
