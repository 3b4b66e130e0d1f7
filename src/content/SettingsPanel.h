#pragma once
// The device's settings, on a popup over the front menu or the pause panel: each row shows a
// setting's value and steps it (a volume by tenths, a switch on and off, the language and the
// text size round their values). What the settings do is up to whoever reads them; nothing
// here touches the game's preferences.
#include <array>

#include "platform/Engine.h"

namespace content {

class SettingsPanel : public platform::Behaviour<SettingsPanel> {
 public:
  using Key = platform::Settings::Key;
  static constexpr int kRows = platform::Settings::kKeyCount;

  // Each row's object (hidden where the device has no such thing) and the label showing its
  // value, by setting.
  std::array<platform::GameObject*, kRows> rows{};
  std::array<platform::Label*, kRows> values{};

  // The gears on the front menu and on the pause panel, and the close button.
  void menuGearPressed() { openSettings(); }
  void pauseGearPressed() { openSettings(); }
  void openSettings();
  void closeSettings();
  void stepDown(int key);
  void stepUp(int key);

  // "Progress code": the frontend shows the code its own way (the window on the panel
  // below, the page on its own, with a field a phone's keyboard can type into) and takes
  // the ask.
  bool progressCodeAsked = false;
  void progressCodePressed() { progressCodeAsked = true; }

  void onEnable() override { refresh(); }
  void refresh();
  // What the value label of `key` reads for `value`, as the game writes it in English.
  static void valueText(Key key, int value, std::string& out);

 private:
  void step(int key, int direction);
  std::string text_;
};

// The progress code in the game's own look, over the settings: the code, Copy, Paste, and
// what came of it. The frontend fills it and reads what was pressed, once per frame.
class ProgressCodePanel : public platform::Behaviour<ProgressCodePanel> {
 public:
  enum class Ask { None, Copy, Paste };
  Ask asked = Ask::None;  // the last press, until the frontend takes it
  platform::Label* code = nullptr;
  // What came of a copy or a paste, a line each: what happened, what to do, what changed.
  std::array<platform::Label*, 3> message{};

  void copyPressed() { asked = Ask::Copy; }
  void pastePressed() { asked = Ask::Paste; }
  void closePressed() { gameObject()->setActive(false); }
  Ask take() {
    const Ask a = asked;
    asked = Ask::None;
    return a;
  }
  // Opens with `codeText` and no message.
  void show(std::string_view codeText);
  void say(std::string_view first, std::string_view second = {}, std::string_view third = {});
};

}  // namespace content
