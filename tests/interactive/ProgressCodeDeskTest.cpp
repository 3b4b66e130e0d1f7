// The progress code on the settings panel as the window shows it: the code copied, a
// wrong or cut code refused with its reason and nothing changed, a good one saved.
#include <gtest/gtest.h>

#include "backends/interactive/Keyboard.h"
#include "backends/interactive/ProgressCodeDesk.h"
#include "content/Bindings.h"
#include "content/SettingsPanel.h"
#include "session/ProgressCode.h"

namespace interactive {
namespace {

namespace b = content::bindings;

struct FakeClipboard : Clipboard {
  std::string text;
  bool works = true;
  // The comma expression stores the text only while works is true, so a failed copy returns false
  // and leaves the last copied text in place.
  bool copy(const std::string& t) override { return works && (text = t, true); }
  std::string paste() override { return text; }
};

class ProgressCodeDesk : public ::testing::Test {
 protected:
  session::Session game{session::SessionOptions::seeded(7)};
  FakeClipboard clipboard;
  content::ProgressCodePanel* panel = nullptr;

  void SetUp() override {
    game.build();
    // A known amount in the saved progress: a refused paste has to leave this 12 as it is.
    game.engine().prefs().setInt("gold", 12);
    panel = game.engine().findComponent<content::ProgressCodePanel>();
    // A fatal failure in SetUp keeps the test body from running, so the tests use panel without
    // checking it again.
    ASSERT_NE(panel, nullptr);
  }
  // A tap, its frame, and the frontend's look at the panel after it.
  bool tap(content::Binding binding) {
    // EXPECT, since the ASSERT macros return nothing and cannot stand in a function that returns
    // bool. A missed tap is reported, and the step still runs.
    EXPECT_TRUE(Keyboard::tapBinding(game, binding)) << binding.text();
    game.step();
    return followProgressCode(game, clipboard);
  }
  std::string said() const {
    return panel->message[0]->text + " / " + panel->message[1]->text + " / " +
           panel->message[2]->text;
  }
};

TEST_F(ProgressCodeDesk, ShowsAndCopiesTheCodeOfTheSavedProgress) {
  ASSERT_FALSE(tap(b::SettingsPanel::menuGearPressed));
  ASSERT_FALSE(tap(b::SettingsPanel::progressCodePressed));
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  const std::string code = session::encodeProgress(session::readProgress(game.engine().prefs()));
  EXPECT_EQ(panel->code->text, code);
  EXPECT_FALSE(tap(b::ProgressCodePanel::copyPressed));
  EXPECT_EQ(clipboard.text, code);
  EXPECT_EQ(panel->message[0]->text, "Copied");
  clipboard.works = false;
  // The clipboard still holds the code from the first copy, so only the message can show that this
  // one failed.
  EXPECT_FALSE(tap(b::ProgressCodePanel::copyPressed));
  EXPECT_EQ(panel->message[0]->text, "The code could not be copied");
  EXPECT_FALSE(tap(b::ProgressCodePanel::closePressed));
  EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
}

TEST_F(ProgressCodeDesk, TakesOnlyAGoodPastedCode) {
  session::Progress other;
  other.gold = 99, other.bronze = 7, other.tournamentsUnlocked = 4;
  const std::string good = session::encodeProgress(other);
  tap(b::SettingsPanel::menuGearPressed);
  tap(b::SettingsPanel::progressCodePressed);
  struct Case {
    std::string pasted, headline;
  };
  // In turn: nothing at all, a good code short of its last two characters, a good code with one
  // character too many, and plain text.
  for (const Case& c : {Case{"", "No progress code was given"},
                        Case{good.substr(0, good.size() - 2), "That progress code is not right"},
                        Case{good + "A", "That progress code is not right"},
                        Case{"hello, world", "That progress code is not right"}}) {
    // Set before the tap, because the paste is handled within it.
    clipboard.text = c.pasted;
    EXPECT_FALSE(tap(b::ProgressCodePanel::pastePressed)) << c.pasted;
    // Only the start of the joined lines is compared, so a headline may be followed by more
    // detail.
    EXPECT_EQ(said().substr(0, c.headline.size()), c.headline) << c.pasted;
    EXPECT_EQ(panel->message[2]->text, "Nothing was changed");
    EXPECT_EQ(game.engine().prefs().getInt("gold", 0), 12) << c.pasted;
  }
  clipboard.text = "  " + good + "\n";  // as copied from a chat
  EXPECT_TRUE(tap(b::ProgressCodePanel::pastePressed));
  // The whole record is compared, so gold has gone from 12 to 99 and the other fields came along
  // with it.
  EXPECT_EQ(session::readProgress(game.engine().prefs()), other);
}

}  // namespace
}  // namespace interactive
