#pragma once
// The device's own settings (volumes, vibration, language, text size, comfort options),
// kept in a store of their own, apart from the game's preferences: a setting never touches a
// save. Read once when the store is set; the changes of a frame are saved at its end.
#include <memory>
#include <string_view>

#include "Preferences.h"

namespace platform {

class Settings {
 public:
  // What each setting is: its key in the store, its default and the values it may take.
  enum Key {
    EffectsVolume,
    MusicVolume,
    Vibration,
    Language,
    TextSize,
    ReducedMotion,
    LeftHanded,
    ColourSafe,
    kKeyCount
  };
  struct Range {
    std::string_view key;
    int fallback, min, max, step;
  };
  static constexpr Range kRanges[kKeyCount] = {
      {"effectsVolume", 100, 0, 100, 10}, {"musicVolume", 100, 0, 100, 10},
      {"vibration", 1, 0, 1, 1},          {"language", 0, 0, 5, 1},
      {"textSize", 100, 100, 150, 25},    {"reducedMotion", 0, 0, 1, 1},
      {"leftHanded", 0, 0, 1, 1},         {"colourSafe", 0, 0, 1, 1},
  };
  static constexpr const Range& range(Key k) { return kRanges[k]; }
  // How many settings are not switches (they step both ways).
  static constexpr int steppedBothWays() {
    int n = 0;
    for (const Range& s : kRanges) n += s.max > 1;
    return n;
  }

  Settings();
  // Loads every setting from `store`. A value the store holds that is not one the setting
  // may take is set aside (the default is used, the stored value stays until changed) with
  // one warning through `warn`. `reducedMotionByDefault`: what the device asks for when the
  // player never chose (the page's prefers-reduced-motion); `language`: the locale's, ditto.
  using Warn = void (*)(void* context, std::string_view message);
  void load(std::unique_ptr<PreferenceStore> store, Warn warn = nullptr, void* context = nullptr);
  void setDeviceDefaults(bool reducedMotion, int language);

  int get(Key k) const { return values_[k]; }
  // Clamped to the setting's values and written to the store; false if unchanged.
  bool set(Key k, int value);
  bool chosen(Key k) const { return store_->hasKey(range(k).key); }
  PreferenceStore& store() { return *store_; }

  float effectsVolume() const { return values_[EffectsVolume] / 100.0f; }
  float musicVolume() const { return values_[MusicVolume] / 100.0f; }
  bool vibration() const { return values_[Vibration] != 0; }
  int language() const { return values_[Language]; }
  float textScale() const { return values_[TextSize] / 100.0f; }
  bool reducedMotion() const { return values_[ReducedMotion] != 0; }
  bool leftHanded() const { return values_[LeftHanded] != 0; }
  bool colourSafe() const { return values_[ColourSafe] != 0; }
  // Whether the device can vibrate at all (the frontend says; the setting is hidden without).
  bool canVibrate() const { return canVibrate_; }
  void setCanVibrate(bool can) { canVibrate_ = can; }
  // Bumped on every change, so presenters redo their work only when something changed.
  unsigned serial() const { return serial_; }

 private:
  std::unique_ptr<PreferenceStore> store_;
  int values_[kKeyCount]{};
  unsigned serial_ = 1;
  bool canVibrate_ = false;
};

}  // namespace platform
