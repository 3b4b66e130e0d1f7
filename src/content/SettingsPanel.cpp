/*
 * Turns row presses into changes of the engine's settings, and fills the progress code popup. Both
 * arrows end in one step function, which writes the setting and then redraws all rows from the
 * stored values, so the labels never feed back into them. The popup's text goes in through show
 * and say, while its presses wait in a field until taken.
 */
#include "content/SettingsPanel.h"

#include <charconv>

#include "content/Strings.h"

namespace content {

namespace {
bool isSwitch(platform::Settings::Key k) {
  const auto& s = platform::Settings::range(k);
  return s.min == 0 && s.max == 1;
}
}  // namespace

void SettingsPanel::openSettings() {
  gameObject()->setActive(true);
}

void SettingsPanel::closeSettings() {
  gameObject()->setActive(false);
}

void SettingsPanel::stepDown(int key) {
  step(key, -1);
}

void SettingsPanel::stepUp(int key) {
  step(key, +1);
}

void SettingsPanel::step(int key, int direction) {
  if (key < 0 || key >= kRows) return;
  const Key k = Key(key);
  platform::Settings& settings = engine().settings();
  const auto& range = platform::Settings::range(k);
  int v = settings.get(k) + direction * range.step;
  // Volumes stop at their ends; a switch, the language and the text size go round.
  if (k != Key::EffectsVolume && k != Key::MusicVolume) {
    // Overshoot is dropped, not carried: with a range of 0 to 2 and a step of 1, going up from 2
    // gives 3, which becomes 0.
    if (v > range.max) v = range.min;
    if (v < range.min) v = range.max;
  }
  settings.set(k, v);
  refresh();
}

void SettingsPanel::valueText(Key key, int value, std::string& out) {
  out.clear();
  if (isSwitch(key)) {
    out = value ? "ON" : "OFF";
  } else if (key == Key::Language) {
    out = languageName(Language(value));
  } else {
    // Room for a 32-bit int's sign and ten digits; to_chars adds no terminator, so the length
    // comes from r.ptr.
    char digits[12];
    const auto r = std::to_chars(digits, digits + sizeof digits, value);
    out.assign(digits, r.ptr);
    out += '%';
  }
}

void SettingsPanel::refresh() {
  const platform::Settings& settings = engine().settings();
  for (int k = 0; k < kRows; ++k) {
    if (rows[std::size_t(k)])
      rows[std::size_t(k)]->setActive(k != Key::Vibration || settings.canVibrate());
    if (platform::Label* l = values[std::size_t(k)]) {
      valueText(Key(k), settings.get(Key(k)), text_);
      l->setText(text_);
    }
  }
}

void ProgressCodePanel::show(std::string_view codeText) {
  code->setText(codeText);
  say({});
  // Drops a press left from an earlier opening, which take() would otherwise return.
  asked = Ask::None;
  gameObject()->setActive(true);
}

void ProgressCodePanel::say(std::string_view first, std::string_view second,
                            std::string_view third) {
  message[0]->setText(first);
  message[1]->setText(second);
  message[2]->setText(third);
}

}  // namespace content
