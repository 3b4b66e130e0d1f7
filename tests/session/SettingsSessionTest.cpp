// The settings panel changes the device's settings only: the saved game, its seven keys and
// the preference file stay as they were, whatever the player steps through; the settings
// come back from their own file in the next session.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/Bindings.h"
#include "platform/Events.h"
#include "session/Session.h"
#include "session/StateDump.h"

namespace session {
namespace {

// Reads the raw bytes, so the before and after comparison catches any change in the file, even in
// order or spacing.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts preference events as they are sent, so a write that puts back the same value and leaves
// the file equal can still be caught.
struct PrefEvents : platform::EventListener {
  int count = 0;
  void onEvent(const platform::Event& e) override { count += e.type == "pref"; }
};

// Finds the button in a fresh dump each time, since the screen may have changed with the last tap.
// Press and release both go in before one step, so a tap takes a single frame; when there is no
// button, no frame runs.
bool tap(Session& s, std::string_view label) {
  StateDump dump(s);
  const StateDump::TapTarget t = dump.tapTarget(label);
  if (!t.button) return false;
  s.pointer({platform::PointerEvent::Press, t.at});
  s.pointer({platform::PointerEvent::Release, t.at});
  s.step();
  return true;
}

TEST(SettingsSession, EverySettingLeavesTheSavedGameAsItWas) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                    ("dragflick_settings_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string prefs = (dir / "prefs.txt").string(),
                    settings = (dir / "settings.txt").string();
  {
    // The block ends the store's life before the file is read and before a session opens it.
    platform::FilePreferenceStore store(prefs);
    for (const char* key : {"gold", "silver", "bronze", "PlayerCountry", "Ratings",
                            "TournamentsUnlocked", "FriendlyMatchDifficulty"})
      store.setInt(key, 3);
  }
  const std::string before = slurp(prefs);
  {
    SessionOptions o;
    o.prefsPath = prefs;
    o.settingsPath = settings;
    Session s(o);
    PrefEvents events;
    s.engine().subscribe(&events);
    s.run(2);
    // The panel opens from two places, the menu and a paused match, and both must leave the saved
    // game alone.
    for (const auto open : {content::bindings::SettingsPanel::menuGearPressed,
                            content::bindings::SettingsPanel::pauseGearPressed}) {
      if (open.is(content::bindings::SettingsPanel::pauseGearPressed.text())) {
        // Into a dribble, paused.
        ASSERT_TRUE(tap(s, "FrontLevelManager.handlePlayButtonPressed"));
        ASSERT_TRUE(tap(s, "TournamentManager.startTournament(0)"));
        s.run(60);
        ASSERT_TRUE(tap(s, "MatchStartPanel.startMatch"));
        // At 60 frames a second this is five seconds of play before the pause.
        s.run(60 * 5);
        ASSERT_TRUE(tap(s, "PausePanel.pauseButtonPressed"));
      }
      ASSERT_TRUE(tap(s, open.text())) << open.text();
      for (int k = 0; k < platform::Settings::kKeyCount; ++k)
        for (int i = 0; i < 7; ++i) {
          // The results are ignored on purpose: a step with no button to tap returns false and the
          // loop goes on. One up and two down make a net step down each time, so seven rounds
          // reach the bottom of a short range and push against it.
          tap(s, "SettingsPanel.stepUp(" + std::to_string(k) + ")");
          tap(s, "SettingsPanel.stepDown(" + std::to_string(k) + ")");
          tap(s, "SettingsPanel.stepDown(" + std::to_string(k) + ")");
        }
      ASSERT_TRUE(tap(s, "SettingsPanel.closeSettings"));
      EXPECT_FALSE(s.screen().panel("settingsPanel")->activeInHierarchy());
    }
    EXPECT_EQ(events.count, 0) << "a setting wrote a preference";
    EXPECT_EQ(s.engine().prefs().getInt("gold"), 3);
    // The listener is declared after the session and so destroyed before it; it has to be taken
    // off while both are alive.
    s.engine().unsubscribe(&events);
  }
  // Compared after the session is gone, so anything it writes while closing counts too.
  EXPECT_EQ(slurp(prefs), before);
  {
    SessionOptions o;
    o.prefsPath = prefs;
    o.settingsPath = settings;
    Session s(o);
    // A second session on the same two paths: what it holds can only have come from the settings
    // file. The reference is good only while s lives.
    const platform::Settings& kept = s.engine().settings();
    // Each pass steps a volume up once and down twice, seven times: down to nothing.
    EXPECT_EQ(kept.get(platform::Settings::EffectsVolume), 0);
    EXPECT_TRUE(kept.chosen(platform::Settings::TextSize));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace session
